// The game's sounds: the effects pack, the voice packs and the music tracks. All are
// short generated sounds at 22,050 Hz, 16-bit mono: an effect is a tone or chirp of its
// own, a voice a short tone whose pitch follows its number, and a music track a short
// melody loop (a FLAC file, encoded by libsndfile) whose key and pace tell the place and
// the season apart.
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/Register.h"
#include "tools/mkgamedata/PackWriter.h"
#include "tools/mkgamedata/PictureWriter.h"
#include "town/SoundTables.h"

namespace mkgamedata {

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<std::int16_t>;

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// A RIFF WAVE image of 16-bit mono samples.
std::vector<std::uint8_t> WaveImage(const Samples& samples) {
    const std::uint32_t dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    PutTag(out, "RIFF");
    Put32(out, 36 + dataSize);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, kRate);
    Put32(out, kRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataSize);
    for (const std::int16_t s : samples) Put16(out, static_cast<std::uint16_t>(s));
    return out;
}

// A tone sliding from f0 to f1 Hz over ms milliseconds, with a short fade at both ends.
void AddChirp(Samples& out, double f0, double f1, int ms, double volume = 0.4) {
    const int n = kRate * ms / 1000;
    const int fade = std::min(n / 4, kRate / 200);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const double f = f0 + (f1 - f0) * i / n;
        phase += 2 * kPi * f / kRate;
        double env = 1.0;
        if (i < fade) env = double(i) / fade;
        if (n - i < fade) env = double(n - i) / fade;
        out.push_back(static_cast<std::int16_t>(std::sin(phase) * env * volume * 32767));
    }
}

// Effect k: one to three short chirps whose pitch, slide and pace come from k.
Samples EffectSound(int k) {
    Samples s;
    const double base = 220.0 * std::pow(2.0, (k % 24) / 12.0);
    const double slide = (k % 3 == 0) ? 1.0 : (k % 3 == 1 ? 1.5 : 0.66);
    const int parts = 1 + k % 3;
    const int ms = 90 + (k % 5) * 30;
    for (int p = 0; p < parts; ++p) {
        AddChirp(s, base * (1 + 0.25 * p), base * (1 + 0.25 * p) * slide, ms);
        AddChirp(s, 0, 0, 20, 0);  // a short rest
    }
    return s;
}

// Voice v: a 100 ms tone, higher for higher numbers.
Samples VoiceSound(int v) {
    Samples s;
    const double f = 200.0 + (v - kFirstVoice) * 0.5;
    AddChirp(s, f, f * 1.06, 100, 0.35);
    return s;
}

// ---- FLAC, through libsndfile into memory.

// A growing file in memory for libsndfile's virtual I/O: the encoder writes the stream,
// then seeks back to fill in the stream header's totals.
struct MemoryFile {
    std::vector<std::uint8_t> bytes;
    sf_count_t pos = 0;
};

sf_count_t MemLength(void* user) {
    return sf_count_t(static_cast<MemoryFile*>(user)->bytes.size());
}
sf_count_t MemSeek(sf_count_t offset, int whence, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    const sf_count_t base = whence == SEEK_CUR   ? f->pos
                            : whence == SEEK_END ? sf_count_t(f->bytes.size())
                                                 : 0;
    if (base + offset < 0) return -1;
    f->pos = base + offset;
    return f->pos;
}
sf_count_t MemRead(void* out, sf_count_t count, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    const sf_count_t size = sf_count_t(f->bytes.size());
    const sf_count_t n = std::clamp<sf_count_t>(size - f->pos, 0, count);
    if (n > 0) std::memcpy(out, f->bytes.data() + f->pos, std::size_t(n));
    f->pos += n;
    return n;
}
sf_count_t MemWrite(const void* in, sf_count_t count, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    if (f->pos + count > sf_count_t(f->bytes.size())) f->bytes.resize(std::size_t(f->pos + count));
    std::memcpy(f->bytes.data() + f->pos, in, std::size_t(count));
    f->pos += count;
    return count;
}
sf_count_t MemTell(void* user) { return static_cast<MemoryFile*>(user)->pos; }

// Whole blocks of the encoder's usual size: the samples are padded with silence to
// them, so that a track's length stays what it has always been.
constexpr int kFlacBlock = 4096;

// A 16-bit mono FLAC file of the samples; empty when the encoder fails.
std::vector<std::uint8_t> FlacImage(Samples samples) {
    samples.resize((samples.size() + kFlacBlock - 1) / kFlacBlock * kFlacBlock, 0);
    SF_VIRTUAL_IO io = {MemLength, MemSeek, MemRead, MemWrite, MemTell};
    MemoryFile file;
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 1;
    info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open_virtual(&io, SFM_WRITE, &info, &file);
    if (!f) {
        std::fprintf(stderr, "mkgamedata: FLAC encoder: %s\n", sf_strerror(nullptr));
        return {};
    }
    const sf_count_t n = sf_count_t(samples.size());
    const bool wrote = sf_write_short(f, samples.data(), n) == n;
    if (sf_close(f) != 0 || !wrote) return {};
    return std::move(file.bytes);
}

// What a track is for sets its mood: the key (a root and a mode), the pace, the beats
// to a bar (3 for the ball's waltz), the instrument's brightness and how busy the tune
// is. Tracks by use: 2 the album, 3 the music box, 4 sorrow (musings, bad endings),
// 5 dreams and alarms, 6 芙蘿蕾, 7 the castle, 8 and 9 the story's days, 10 the town,
// 11 the land, 12..15 the shop in spring, summer, autumn and winter, 16 the ball,
// 17 the good endings, 18 the title, 19 and 20 trouble, 21 and 23 the ghostly night,
// 22 tenderness.
struct Mood {
    double root;    // Hz of the tonic
    int mode;       // 0 major, 1 minor, 2 dorian, 3 whole tone (the uncanny)
    int beatMs;     // one beat
    int meter;      // beats to a bar
    double bright;  // the share of the second and third harmonics
    int busy;       // notes to a beat: 1 or 2
};

// Each track's mood; a track the table does not name has the plain one.
struct TrackMoodRow {
    TrackId track;
    Mood mood;
};
constexpr TrackMoodRow kTrackMoods[] = {
    {track::AlbumMusic, {392.0, 0, 420, 4, 0.15, 1}},
    {track::MusicBox, {784.0, 0, 300, 3, 0.05, 1}},  // a music box, high and pure
    {track::BadEndingMusic, {220.0, 1, 560, 4, 0.10, 1}},
    {track::BakeryMusic, {293.7, 3, 380, 4, 0.35, 1}},
    {track::FloraeMusic, {349.2, 0, 400, 3, 0.15, 1}},
    {track::FeleMusic, {261.6, 0, 440, 4, 0.40, 1}},
    {track::RenetteMusic, {329.6, 0, 300, 4, 0.25, 2}},
    {track::CocotteMusic, {293.7, 2, 340, 4, 0.25, 1}},
    {track::TownMusic, {392.0, 0, 280, 4, 0.30, 2}},
    {track::LandMusic, {293.7, 0, 360, 3, 0.20, 1}},
    {track::ShopSpring, {349.2, 0, 320, 4, 0.20, 2}},
    {track::ShopSummer, {392.0, 0, 260, 4, 0.35, 2}},
    {track::ShopAutumn, {329.6, 2, 380, 3, 0.20, 1}},
    {track::ShopWinter, {261.6, 1, 460, 4, 0.10, 1}},
    {track::BallMusic, {349.2, 0, 300, 3, 0.30, 1}},
    {track::EndingMusic, {261.6, 0, 400, 4, 0.30, 2}},
    {track::TitleMusic, {293.7, 0, 380, 4, 0.20, 1}},
    {track::CaveFireMusic, {220.0, 1, 260, 4, 0.45, 2}},
    {track::NightSearchMusic, {246.9, 1, 300, 4, 0.35, 2}},
    {track::WizardHouseMusic, {233.1, 3, 520, 3, 0.05, 1}},
    {track::QuietNightMusic, {329.6, 0, 500, 4, 0.10, 1}},
    {track::GhostMusic, {207.7, 3, 600, 4, 0.05, 1}},
};

Mood TrackMood(TrackId track) {
    for (const TrackMoodRow& row : kTrackMoods)
        if (row.track == track) return row.mood;
    return {261.6, 0, 400, 4, 0.20, 1};
}

// A voice of the tune: a tone with some harmonics and a soft attack and decay, mixed
// into `out` from sample `at`.
void AddNote(std::vector<double>& out, std::size_t at, double f, int ms, double volume,
             double bright) {
    const std::size_t n = std::size_t(kRate) * ms / 1000;
    if (out.size() < at + n) out.resize(at + n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        const double env = std::min(1.0, t / 0.01) * std::exp(-2.5 * t * 1000.0 / ms);
        const double w = 2 * kPi * f * t;
        out[at + i] += volume * env *
                       ((1 - bright) * std::sin(w) + bright * 0.6 * std::sin(2 * w) +
                        bright * 0.4 * std::sin(3 * w));
    }
}

// Track n: eight bars of a tune (four for a slow one, so that no loop runs past ten
// seconds) over a bass and a chord, in its mood. The melody walks
// the mode's steps from a seeded sequence (the same notes every build), each phrase
// ending on the tonic so that the loop closes.
Samples TrackMusic(TrackId track) {
    static const int kModes[4][7] = {{0, 2, 4, 5, 7, 9, 11},
                                     {0, 2, 3, 5, 7, 8, 10},
                                     {0, 2, 3, 5, 7, 9, 10},
                                     {0, 2, 4, 6, 8, 10, 12}};
    // Chords by bar, as steps of the mode: I, IV, V, I / vi, IV, V, I.
    static const int kChords[8] = {0, 3, 4, 0, 5, 3, 4, 0};
    const Mood m = TrackMood(track);
    auto pitch = [&](int step) {
        const int octave = step >= 0 ? step / 7 : (step - 6) / 7;
        const int degree = step - octave * 7;
        return m.root * std::pow(2.0, (kModes[m.mode][degree] + 12 * octave) / 12.0);
    };
    std::uint32_t seed = 2166136261u ^ std::uint32_t(track.Number() * 16777619u);
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return int(seed >> 24);
    };
    const std::size_t beat = std::size_t(kRate) * m.beatMs / 1000;
    const int bars = m.beatMs * m.meter * 8 <= 9500 ? 8 : 4;
    std::vector<double> mix;
    int step = 0;
    for (int bar = 0; bar < bars; ++bar) {
        const int chord = kChords[bar];
        const std::size_t barAt = beat * m.meter * bar;
        // The bass on the first beat, the chord's other notes on the others.
        AddNote(mix, barAt, pitch(chord - 14), m.beatMs * m.meter, 0.22, 0.1);
        for (int b = 1; b < m.meter; ++b)
            AddNote(mix, barAt + beat * b, pitch(chord - 7 + (b % 2 ? 2 : 4)), m.beatMs, 0.10, 0.1);
        const int notes = m.meter * m.busy;
        for (int k = 0; k < notes; ++k) {
            const bool last = (bar % 4 == 3) && k == notes - 1;
            if (k == 0) {
                step = chord + (next() % 3) * 2 - 2;  // a note of the chord on the downbeat
            } else {
                const int r = next() % 8;
                step += r < 3 ? 1 : r < 6 ? -1 : r == 6 ? 2 : -2;
            }
            step = std::clamp(step, -2, 9);
            if (last) step = bar == bars - 1 ? 0 : 4;  // the phrase rests on the tonic or the fifth
            const int ms = m.beatMs / m.busy;
            if (next() % 7 != 0 || k == 0)  // now and then a rest
                AddNote(mix, barAt + std::size_t(k) * beat / m.busy, pitch(step),
                        last ? ms * 2 : ms, 0.32, m.bright);
        }
    }
    mix.resize(beat * m.meter * bars, 0.0);
    Samples s;
    s.reserve(mix.size());
    for (const double v : mix)
        s.push_back(static_cast<std::int16_t>(std::clamp(v, -1.0, 1.0) * 30000));
    return s;
}

// Every track the game plays: the engine's (10 town, 11 land, 12..15 the shop by
// season, 18 the title, 2 the album) and those of the story's scenes.
constexpr TrackId kFirstTrack = track::AlbumMusic;
constexpr TrackId kLastTrack = track::GhostMusic;

}  // namespace

bool WriteSounds(const std::filesystem::path& root) {
    // The effects: a file under two numbers is one member, sounding as its first number.
    std::vector<PackMember> effects;
    std::set<std::string> names;
    for (int k = 0; k < kSoundEffectCount; ++k)
        if (names.insert(SoundNames[k]).second)
            effects.push_back({SoundNames[k], WaveImage(EffectSound(k))});
    if (!WritePack(root / "wave" / "se" / "sepack.pak", effects)) return false;

    // The voices, pack by pack; a pack file that serves two ranges holds both.
    std::map<std::string, std::vector<PackMember>> packs;
    for (int v = kFirstVoice; v <= kLastVoice; ++v)
        packs[VoicePackNames[VoicePackOf(v)]].push_back(
            {VoiceNames[v - kFirstVoice].data(), WaveImage(VoiceSound(v))});
    for (const auto& [name, members] : packs)
        if (!WritePack(root / "wave" / "Intm" / (name + ".pak"), members)) return false;

    for (int n = kFirstTrack.Number(); n <= kLastTrack.Number(); ++n) {
        const TrackId track = TrackId::FromNumber(n);
        char name[32];
        std::snprintf(name, sizeof name, "track%02d.flac", n);
        const std::vector<std::uint8_t> flac = FlacImage(TrackMusic(track));
        if (flac.empty()) {
            std::fprintf(stderr, "mkgamedata: cannot encode %s\n", name);
            return false;
        }
        if (!WriteBytes(root / "music" / name, flac)) return false;
    }
    return true;
}

}  // namespace mkgamedata
