// The opening and ending sequences: "OpEd.Pak" (six opening scripts Op1..Op6.scr, five
// ending scripts Ed1..Ed5.scr, the scenes they share, their pictures, palette and
// sounds), the two songs "QDVOP_S.wav" (opening) and "QDVOP_L.wav" (ending) beside it,
// and the logo movie "mivuto_s.avi": a few seconds of MPEG-4 pictures and PCM sound in
// an AVI file, encoded here with libavformat and libavcodec.
//
// The title cards carry the game's name, the four season pictures the part of the
// heroine's year they show.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/mkgamedata/Art.h"
#include "tools/mkgamedata/Heroine.h"
#include "tools/mkgamedata/PackWriter.h"
#include "tools/mkgamedata/Painter.h"
#include "tools/mkgamedata/PictureWriter.h"
#include "tools/mkgamedata/Scenery.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

namespace mkgamedata {

namespace {

constexpr int kW = 640;
constexpr int kH = 480;
constexpr double kPi = 3.14159265358979323846;
constexpr std::uint8_t kKey = Cube(5, 0, 5);  // the heroine picture's see-through colour

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// A night sky from deep blue above to a violet glow at the horizon, with stars.
void Sky(Picture& p, double glow) {
    scene::Painter s(p, Hour::Day);
    s.Raw(0, 0, p.Width(), p.Height(), {0, 0, 0.7}, {0.6 + glow, 0.4 + glow / 2, 2 + glow});
    scene::Scatter(90, 0, 0, p.Width(), p.Height() * 2 / 3, [&](int x, int y, int i) {
        p.Set(x, y, i % 3 ? Cube(3, 3, 5) : kWhite);
        if (i % 11 == 0)
            p.Set(x + 1, y, kWhite), p.Set(x - 1, y, kWhite), p.Set(x, y - 1, kWhite),
                p.Set(x, y + 1, kWhite);
    });
}

// The witch on her broom with her cat behind her, a dark shape against the moon, flying
// to the right, `k` times her first size.
void FlyingWitch(Picture& p, double x, double y, double k, std::uint8_t c) {
    const auto at = [&](double dx, double dy) { return Pt{x + dx * k, y + dy * k}; };
    scene::Limb(p, at(-34, 6), at(30, -4), 2 * k, c);                  // the broom's handle
    p.Polygon({at(-32, 4), at(-52, -4), at(-54, 12), at(-34, 9)}, c);  // its bristles
    p.Polygon({at(-8, 2), at(10, -1), at(6, -22), at(-4, -22)}, c);    // her body
    p.Polygon({at(-10, 0), at(8, -2), at(2, 12), at(-18, 12)}, c);     // her skirt, flying
    p.Ellipse(at(1, -27).x, at(1, -27).y, 6 * k, 6 * k, c);
    p.Polygon({at(-12, -30), at(14, -32), at(4, -36), at(-14, -50)}, c);  // her hat
    scene::Limb(p, at(6, -16), at(16, -6), 3 * k, c);                     // her arm
    p.Ellipse(at(22, -3).x, at(22, -3).y, 5 * k, 4 * k, c);               // 黑皮 on the broom
    p.Polygon({at(20, -5), at(21, -11), at(24, -6)}, c);
    p.Polygon({at(24, -6), at(27, -11), at(27, -4)}, c);
}

// The town's roofs along the bottom of a night picture.
void Skyline(Picture& p, int base, std::uint8_t c, std::uint8_t light) {
    for (int k = 0; k < 16; ++k) {
        const int x = k * 42 - 10, h = 24 + (k * 29) % 30, w = 34 + (k % 3) * 6;
        p.Rect(x, base - h, w, h + 100, c);
        p.Polygon({{x - 4.0, base - h + 1.0},
                   {x + w / 2.0, base - h - 20.0},
                   {x + w + 4.0, base - h + 1.0}},
                  c);
        if (k % 2) p.Rect(x + w / 2 - 2, base - h + 10, 5, 6, light);
        if (k % 3 == 0) p.Rect(x + 6, base - h + 22, 5, 6, light);
    }
    p.Rect(100, base - 110, 26, 110, c);  // the academy's tower
    p.Polygon({{94, base - 109.0}, {113, base - 150.0}, {132, base - 109.0}}, c);
    p.Ellipse(113, base - 90, 6, 6, light);
}

Picture TitleCard(bool ending) {
    Picture p(kW, kH, 0);
    Sky(p, 1);
    // The moon, large, with its halo; the witch crossing it; the town asleep below.
    p.Ellipse(470, 150, 118, 118, Cube(1, 1, 3));
    p.Ellipse(470, 150, 104, 104, Cube(2, 2, 4));
    p.Ellipse(470, 150, 92, 92, Cube(5, 5, 4));
    p.Ellipse(436, 122, 16, 12, Cube(5, 5, 3)), p.Ellipse(506, 186, 22, 14, Cube(5, 5, 3));
    p.Ellipse(520, 110, 10, 8, Cube(5, 5, 3));
    FlyingWitch(p, 466, 150, 1.8, Cube(0, 0, 1));
    Skyline(p, 470, Cube(0, 0, 1), Cube(5, 4, 1));
    p.TextOutlined(0, 276, kW, 60, "露米亞藥坊", 56, Cube(5, 4, 1), Cube(0, 0, 1));
    p.TextOutlined(0, 344, kW, 30, ending ? "見習魔女的一年　終" : "見習魔女的一年", 24, kWhite,
                   Cube(0, 0, 1));
    return p;
}

struct Season {
    const char* name;  // member base name
    const char* label;
    const char* line;
};
constexpr Season kSeasons[4] = {
    {"Spring", "春　開店", "春天，緹菈的黑貓魔法店開張了"},
    {"Summer", "夏　調藥", "夏天，鍋裡的藥一天比一天好"},
    {"Autumn", "秋　市集", "秋天，市集上人來人往"},
    {"Winter", "冬　雪夜", "冬天，爐火照亮了小小的店"},
};

// A season of the heroine's year: its scene, its caption on a band and its name on a
// plate in the corner.
Picture SeasonPicture(int season) {
    const Season& s = kSeasons[season];
    Picture p = SeasonScene(season);
    p.Rect(0, 400, kW, 50, Cube(0, 0, 1));
    p.Rect(0, 402, kW, 1, Cube(4, 3, 1));
    p.Rect(0, 447, kW, 1, Cube(4, 3, 1));
    p.TextCentred(0, 400, kW, 50, s.line, 24, kWhite, true);
    const int w = TextWidthUtf8(s.label, 18) + 24;
    p.Rect(8, 8, w, 30, Cube(0, 0, 1));
    p.Frame(10, 10, w - 4, 26, Cube(4, 3, 1));
    p.TextCentred(8, 8, w, 30, s.label, 18, Cube(5, 5, 3), true);
    return p;
}

// The heroine, standing, on the see-through colour (the first pixel).
Picture Heroine() { return HeroineFigure(160, 240, kKey); }

// The ending's card: which of the five endings this is.
Picture EndingCard(int n) {
    static constexpr const char* kNames[5] = {"一", "二", "三", "四", "五"};
    // By ending number: the heroine's own, 芙蘿蕾's, the prince's, 蕾妮特's, 可可特's.
    static constexpr const char* kLines[5] = {"黑貓魔法店，明天也照常營業",
                                              "和芙蘿蕾一起走過的一年", "與王子殿下的約定",
                                              "蕾妮特露出了笑容", "可可特的心意"};
    Picture p(kW, kH, 0);
    Sky(p, 0);
    p.TextCentred(0, 170, kW, 50, std::string("結局　") + kNames[n - 1], 40, Cube(5, 5, 3), true);
    p.TextCentred(0, 240, kW, 30, kLines[n - 1], 24, kWhite, true);
    return p;
}

Picture Credits() {
    Picture p(kW, kH, 0);
    p.TextCentred(0, 120, kW, 40, "露米亞藥坊", 32, kWhite, true);
    p.TextCentred(0, 200, kW, 30, "謝謝你陪緹菈度過這一年", 24, Cube(5, 5, 3));
    p.TextCentred(0, 260, kW, 30, "完", 32, kWhite, true);
    return p;
}

// ---- sound

constexpr int kRate = 11025;

std::vector<std::uint8_t> WaveImage(const std::vector<std::int16_t>& s, int rate) {
    std::vector<std::uint8_t> out;
    auto put = [&out](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto tag = [&out](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i]));
    };
    tag("RIFF");
    put(36 + std::uint32_t(s.size()) * 2, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(rate, 4);
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(std::uint32_t(s.size()) * 2, 4);
    for (const std::int16_t v : s) put(static_cast<std::uint16_t>(v), 2);
    return out;
}

// A little song: a melody over a drone, one note per beat, soft attack and decay.
std::vector<std::int16_t> Song(const std::vector<int>& notes, int beatMs, int rate, double root) {
    std::vector<std::int16_t> s;
    const int beat = rate * beatMs / 1000;
    double phase = 0, drone = 0;
    for (std::size_t k = 0; k < notes.size(); ++k) {
        const double f = root * std::pow(2.0, notes[k] / 12.0);
        const double fd = root / 2 * std::pow(2.0, ((k / 8) % 2 ? 5 : 0) / 12.0);
        for (int i = 0; i < beat; ++i) {
            phase += 2 * kPi * f / rate;
            drone += 2 * kPi * fd / rate;
            const double env = std::min(1.0, i / (rate * 0.01)) * std::exp(-3.0 * i / beat);
            const double v =
                0.35 * env * (std::sin(phase) + 0.3 * std::sin(2 * phase)) + 0.1 * std::sin(drone);
            s.push_back(static_cast<std::int16_t>(v * 32767));
        }
    }
    return s;
}

// The song's tune, its two phrases again and again for at least `beats` beats.
std::vector<int> Melody(int beats) {
    const std::vector<int> a = {0, 4, 7, 12, 11, 7, 4, 2, 0, 2, 4, 5, 7, 9, 7, 4};
    const std::vector<int> b = {9, 7, 5, 4, 2, 4, 5, 7, 4, 2, 0, -1, 0, 4, 7, 0};
    std::vector<int> m;
    while (int(m.size()) < beats) {
        m.insert(m.end(), a.begin(), a.end());
        m.insert(m.end(), b.begin(), b.end());
    }
    return m;
}

std::vector<std::int16_t> Chime(double f, int ms) {
    std::vector<std::int16_t> s;
    const int n = kRate * ms / 1000;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        const double v = 0.4 * std::exp(-5.0 * t) *
                         (std::sin(2 * kPi * f * t) + 0.5 * std::sin(2 * kPi * 2.01 * f * t));
        s.push_back(static_cast<std::int16_t>(v * 32767));
    }
    return s;
}

// ---- scripts

// The effects each opening uses: title in, season pictures in, the heroine in, title out.
struct Variant {
    int titleIn;
    int seasonIn[4];
    int titleOut;
};
constexpr Variant kOpenings[6] = {
    {310, {5, 1, 301, 11}, 6},    {7, {101, 3, 302, 13}, 5},    {8, {105, 2, 303, 12}, 9},
    {301, {201, 4, 304, 14}, 10}, {106, {7, 102, 8, 111}, 310}, {304, {9, 103, 10, 112}, 104},
};

// How long each picture stays whole on the screen once its effect is done, in the
// player's 20 ms ticks: a card long enough to look at, then the heroine over it.
constexpr int kCardHold = 120;
constexpr int kHeroineHold = 75;

// The ticks an effect takes to bring in a full-screen picture, one step a tick.
int EffectTicks(int effect) {
    if (effect == 0 || effect == 100) return 0;
    if (effect == 310) return 16;
    if (effect >= 301 && effect <= 304) return kW / 8 + kH / 8 - 1 + 15;
    const int base = effect % 100, pace = effect / 100;
    if (base >= 11 && base <= 14) {
        const int size = base <= 12 ? kH : kW;
        return pace == 0 ? size / 2 : pace == 1 ? (size + 3) / 4 : 2 * size;
    }
    return pace == 0 ? 8 : pace == 1 ? 4 : 64;
}

// A scene of the year: the season comes in and holds, then the heroine appears over
// it as the chime rings and holds too; the caller's anchor times it.
std::string SeasonScene(int season, int effect) {
    const Season& s = kSeasons[season];
    std::string t;
    t += "<# " + std::string(s.name) + ">\r\n";
    t += "<BGLOAD " + std::string(s.name) + ">\r\n";
    t += "<BGSHOW " + std::to_string(effect) + ">\r\n";
    t += "<WAIT2 " + std::to_string(EffectTicks(effect) + kCardHold) + ">\r\n";
    t += "<PICTRANS Heroine 0 " + std::to_string(380 + 20 * season) + " 150>\r\n";
    t += "<WAVE chime>\r\n";
    t += "<WAIT2 " + std::to_string(kHeroineHold) + ">\r\n";
    return t;
}

// The ticks a season scene takes.
int SeasonTicks(int effect) { return EffectTicks(effect) + kCardHold + kHeroineHold; }

std::string Opening(int n) {
    const Variant& v = kOpenings[n - 1];
    std::string t;
    t +=
        "<# Opening " + std::to_string(n) + ": the title, the heroine's year, the title again>\r\n";
    t += "<SKIP ON>\r\n<PALETTE OpEd>\r\n<CLEAR 0>\r\n<CDPLAY 1>\r\n<ANCHOR>\r\n";
    t += "<PICTURE OpTitle " + std::to_string(v.titleIn) + ">\r\n<WAVE bell>\r\n<WAIT2 " +
         std::to_string(EffectTicks(v.titleIn) + kCardHold) + ">\r\n";
    // The year in its order, from the spring the shop opens in to the winter.
    for (int season = 0; season < 4; ++season)
        t += "<SCRIPT Season" + std::to_string(season) + "_" + std::to_string(v.seasonIn[season]) +
             ".scr>\r\n";
    t += "<CLEAR 0>\r\n<WAIT2 10>\r\n";
    t += "<PICTURE OpTitle " + std::to_string(v.titleOut) + ">\r\n<WAIT2 " +
         std::to_string(EffectTicks(v.titleOut) + kCardHold) + ">\r\n";
    t += "<CDSTOP>\r\n<END>\r\n";
    return t;
}

// The ticks opening n takes, by its script's waits.
int OpeningTicks(int n) {
    const Variant& v = kOpenings[n - 1];
    int ticks = EffectTicks(v.titleIn) + kCardHold + 10 + EffectTicks(v.titleOut) + kCardHold;
    for (const int effect : v.seasonIn) ticks += SeasonTicks(effect);
    return ticks;
}

// The season effect of ending n's scene of a season.
int EndingSeasonEffect(int n, int season) { return 301 + (n + season) % 4; }

std::string Ending(int n) {
    std::string t;
    t += "<# Ending " + std::to_string(n) +
         ": the ending's card, the year looked back on, the end>\r\n";
    t += "<SKIP ON>\r\n<PALETTE OpEd>\r\n<CLEAR 0>\r\n<CDPLAY 2>\r\n<ANCHOR>\r\n";
    t += "<PICTURE EdCard" + std::to_string(n) + " 310>\r\n<WAIT2 150>\r\n";
    t += "<PICTURE EdTitle 5>\r\n<WAVE bell>\r\n<WAIT2 120>\r\n";
    for (int season = 0; season < 4; ++season)
        t += "<SCRIPT Season" + std::to_string(season) + "_" +
             std::to_string(EndingSeasonEffect(n, season)) + ".scr>\r\n";
    // The last card holds five seconds from the end of its own transition (the anchor
    // starts again there), or until a click.
    t += "<CLEAR 0>\r\n<PICTURE Credits 8>\r\n<WAIT2 0>\r\n<WAIT2 250>\r\n<CDSTOP>\r\n<END>\r\n";
    return t;
}

// The ticks ending n takes, its credits' transition and hold included.
int EndingTicks(int n) {
    int ticks = 150 + 120 + EffectTicks(8) + 250;
    for (int season = 0; season < 4; ++season) ticks += SeasonTicks(EndingSeasonEffect(n, season));
    return ticks;
}

// ---- the logo movie

// A frame of the maker's logo, 320 x 240: on the dark ground (index 0, which LogoColour
// turns into a soft glow) a star sweeps round and leaves the emblem's gold ring behind
// it; the flask and the crescent inside light up with a flash, then the maker's name
// comes up under it and a glint runs over it.
Picture LogoFrame(int f, int frames) {
    constexpr double cx = 160, cy = 88, r = 44;
    const std::uint8_t gold = Cube(5, 4, 1), pale = Cube(4, 5, 5);
    Picture p(320, 240, 0);
    const double drawn = std::min(1.0, f / 11.0);  // how much of the ring is drawn
    for (int k = 0; k < int(drawn * 240); ++k) {
        const double a = -kPi / 2 + k * 2 * kPi / 240;
        p.Ellipse(cx + r * std::cos(a), cy + r * std::sin(a), 2.4, 2.4, gold);
    }
    if (f < 12) {  // the star at the ring's head, trailing sparks
        const double a = -kPi / 2 + drawn * 2 * kPi;
        const double hx = cx + r * std::cos(a), hy = cy + r * std::sin(a);
        p.Ellipse(hx, hy, 5, 5, Cube(5, 5, 3));
        p.Line(int(hx) - 9, int(hy), int(hx) + 9, int(hy), kWhite);
        p.Line(int(hx), int(hy) - 9, int(hx), int(hy) + 9, kWhite);
        for (int k = 1; k < 4; ++k) {
            const double b = a - k * 0.25;
            p.Ellipse(cx + (r + k % 2 * 4) * std::cos(b), cy + (r + k % 2 * 4) * std::sin(b), 1.5,
                      1.5, Cube(5, 5, 3));
        }
    }
    if (f >= 11) {  // the emblem: a crescent moon over a round flask with a star in it
        p.Ellipse(cx, cy, r - 5, r - 5, Cube(0, 0, 1));
        p.Ellipse(cx - 14, cy - 14, 15, 15, Cube(5, 5, 3));
        p.Ellipse(cx - 8, cy - 19, 14, 14, Cube(0, 0, 1));
        p.Ellipse(cx + 6, cy + 12, 19, 18, pale);
        p.Ellipse(cx + 6, cy + 16, 16, 12, Cube(3, 2, 5));
        p.Rect(int(cx) + 1, int(cy) - 16, 10, 14, pale);
        p.Rect(int(cx) - 1, int(cy) - 20, 14, 5, Cube(3, 2, 1));
        p.Ellipse(cx - 2, cy + 6, 4, 6, kWhite);
        p.Polygon({{cx + 6, cy + 6}, {cx + 9, cy + 13}, {cx + 6, cy + 20}, {cx + 3, cy + 13}},
                  Cube(5, 5, 2));
        p.Polygon({{cx - 1, cy + 13}, {cx + 6, cy + 10}, {cx + 13, cy + 13}, {cx + 6, cy + 16}},
                  Cube(5, 5, 2));
    }
    if (f == 11 || f == 12) {  // the flash as it lights
        for (int k = 0; k < 8; ++k) {
            const double a = k * kPi / 4;
            p.Line(int(cx + (r + 6) * std::cos(a)), int(cy + (r + 6) * std::sin(a)),
                   int(cx + (r + 22 - 8 * (f - 11)) * std::cos(a)),
                   int(cy + (r + 22 - 8 * (f - 11)) * std::sin(a)), Cube(5, 5, 3));
        }
    }
    if (f >= 14) {  // the maker's name, brightening
        const int level = std::min(5, (f - 13) * 2);
        p.TextCentred(0, 146, 320, 36, "魔法工房", 32, Cube(level, level, std::min(5, level + 1)),
                      true);
        p.Rect(100, 188, 120, 1, Cube(std::min(5, level), std::min(4, level), std::min(1, level)));
        p.TextCentred(0, 194, 320, 18, "出品", 14,
                      Cube(std::min(4, level), std::min(4, level), level), true);
        if (f >= 20 && f < frames - 3) {  // a glint running over the name
            const int gx = 86 + (f - 20) * 24;
            for (int y = 146; y < 184; ++y)
                for (int x = gx; x < gx + 6; ++x)
                    if (p.Get(x + (184 - y) / 3, y) != 0) p.Set(x + (184 - y) / 3, y, kWhite);
        }
    }
    return p;
}

// The whole frame's light: up from black over the first frames, down at the end.
double LogoFade(int f, int frames) {
    if (f < 3) return (f + 1) / 4.0;
    if (f >= frames - 3) return (frames - f) / 4.0;
    return 1.0;
}

struct LogoRgb {
    double r, g, b;
};

// A logo pixel's colour: the palette's, but the ground a smooth glow of deep violet
// round the emblem (a smooth ground is what the movie's coding keeps clean).
LogoRgb LogoColour(std::uint8_t index, int x, int y, const std::vector<RGBQUAD>& pal) {
    if (index != 0)
        return {double(pal[index].rgbRed), double(pal[index].rgbGreen), double(pal[index].rgbBlue)};
    const double d = std::hypot((x - 160) / 200.0, (y - 100) / 150.0), t = std::max(0.0, 1 - d);
    return {8 + 40 * t * t, 6 + 20 * t * t, 20 + 70 * t * t};
}

bool WriteLogoMovie(const std::filesystem::path& path) {
    constexpr int kMw = 320, kMh = 240, kFps = 10, kFrames = 30;
    constexpr int kAudioRate = 22050;
    // Encoded beside the movie, which is replaced only when the bytes differ.
    const std::string file = path.string() + ".tmp";
    std::filesystem::create_directories(path.parent_path());
    AVFormatContext* fmt = nullptr;
    if (avformat_alloc_output_context2(&fmt, nullptr, "avi", file.c_str()) < 0 || fmt == nullptr) {
        std::fprintf(stderr, "mkgamedata: no AVI muxer for %s\n", file.c_str());
        return false;
    }
    bool ok = false;
    AVCodecContext* vc = nullptr;
    AVCodecContext* ac = nullptr;
    AVFrame* frame = av_frame_alloc();
    AVFrame* aframe = av_frame_alloc();
    AVPacket* pkt = av_packet_alloc();
    const std::vector<RGBQUAD> pal = GeneratedPalette();
    do {
        const AVCodec* venc = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
        const AVCodec* aenc = avcodec_find_encoder(AV_CODEC_ID_PCM_S16LE);
        if (!venc || !aenc || !frame || !aframe || !pkt) break;
        AVStream* vs = avformat_new_stream(fmt, nullptr);
        AVStream* as = avformat_new_stream(fmt, nullptr);
        vc = avcodec_alloc_context3(venc);
        ac = avcodec_alloc_context3(aenc);
        if (!vs || !as || !vc || !ac) break;
        vc->width = kMw;
        vc->height = kMh;
        vc->time_base = AVRational{1, kFps};
        vc->framerate = AVRational{kFps, 1};
        vc->pix_fmt = AV_PIX_FMT_YUV420P;
        vc->gop_size = 10;
        // The finest fixed quantiser: coarser ones flatten each block of the glow's gentle
        // slope, which then shows as a grid of faint 16-pixel squares on the screen.
        vc->flags |= AV_CODEC_FLAG_QSCALE;
        vc->global_quality = FF_QP2LAMBDA;
        vc->qmin = 1;
        vc->qmax = 1;
        vc->thread_count = 1;
        if (fmt->oformat->flags & AVFMT_GLOBALHEADER) vc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (avcodec_open2(vc, venc, nullptr) < 0) break;
        vs->time_base = vc->time_base;
        if (avcodec_parameters_from_context(vs->codecpar, vc) < 0) break;
        ac->sample_fmt = AV_SAMPLE_FMT_S16;
        ac->sample_rate = kAudioRate;
        av_channel_layout_default(&ac->ch_layout, 1);
        ac->time_base = AVRational{1, kAudioRate};
        if (avcodec_open2(ac, aenc, nullptr) < 0) break;
        as->time_base = ac->time_base;
        if (avcodec_parameters_from_context(as->codecpar, ac) < 0) break;
        if (avio_open(&fmt->pb, file.c_str(), AVIO_FLAG_WRITE) < 0) break;
        if (avformat_write_header(fmt, nullptr) < 0) break;

        auto drain = [&](AVCodecContext* c, AVStream* s) {
            while (avcodec_receive_packet(c, pkt) >= 0) {
                av_packet_rescale_ts(pkt, c->time_base, s->time_base);
                pkt->stream_index = s->index;
                av_interleaved_write_frame(fmt, pkt);
            }
        };
        // The sound: a rising chord over the whole movie.
        const int samples = kAudioRate * kFrames / kFps;
        const int chunk = 2205;
        bool failed = false;
        for (int at = 0; at < samples && !failed; at += chunk) {
            const int n = std::min(chunk, samples - at);
            aframe->nb_samples = n;
            aframe->format = AV_SAMPLE_FMT_S16;
            aframe->sample_rate = kAudioRate;
            av_channel_layout_default(&aframe->ch_layout, 1);
            if (av_frame_get_buffer(aframe, 0) < 0) {
                failed = true;
                break;
            }
            auto* d = reinterpret_cast<std::int16_t*>(aframe->data[0]);
            for (int i = 0; i < n; ++i) {
                const double t = double(at + i) / kAudioRate;
                const double env = std::min(1.0, t * 4) * std::min(1.0, (3.0 - t) * 2);
                const double v =
                    0.25 * env *
                    (std::sin(2 * kPi * 523.25 * t) + std::sin(2 * kPi * 659.25 * t) * (t > 0.8) +
                     std::sin(2 * kPi * 783.99 * t) * (t > 1.6));
                d[i] = static_cast<std::int16_t>(v * 32767);
            }
            aframe->pts = at;
            if (avcodec_send_frame(ac, aframe) < 0) failed = true;
            drain(ac, as);
            av_frame_unref(aframe);
        }
        if (failed) break;
        // The pictures: a star draws the maker's ring, the emblem lights, the name comes.
        for (int f = 0; f < kFrames && !failed; ++f) {
            const Picture p = LogoFrame(f, kFrames);
            const double fade = LogoFade(f, kFrames);
            frame->format = AV_PIX_FMT_YUV420P;
            frame->width = kMw;
            frame->height = kMh;
            if (av_frame_get_buffer(frame, 0) < 0) {
                failed = true;
                break;
            }
            // Palette to YUV 4:2:0 (studio range).
            for (int y = 0; y < kMh; ++y)
                for (int x = 0; x < kMw; ++x) {
                    const LogoRgb c = LogoColour(p.Get(x, y), x, y, pal);
                    const double R = c.r * fade, G = c.g * fade, B = c.b * fade;
                    frame->data[0][y * frame->linesize[0] + x] = static_cast<std::uint8_t>(
                        16 + (65.481 * R + 128.553 * G + 24.966 * B) / 255);
                    if (x % 2 == 0 && y % 2 == 0) {
                        frame->data[1][(y / 2) * frame->linesize[1] + x / 2] =
                            static_cast<std::uint8_t>(128 +
                                                      (-37.797 * R - 74.203 * G + 112.0 * B) / 255);
                        frame->data[2][(y / 2) * frame->linesize[2] + x / 2] =
                            static_cast<std::uint8_t>(128 +
                                                      (112.0 * R - 93.786 * G - 18.214 * B) / 255);
                    }
                }
            frame->pts = f;
            frame->quality = vc->global_quality;
            if (avcodec_send_frame(vc, frame) < 0) failed = true;
            drain(vc, vs);
            av_frame_unref(frame);
        }
        if (failed) break;
        avcodec_send_frame(vc, nullptr);
        drain(vc, vs);
        avcodec_send_frame(ac, nullptr);
        drain(ac, as);
        ok = av_write_trailer(fmt) >= 0;
    } while (false);
    if (fmt && fmt->pb) avio_closep(&fmt->pb);
    avcodec_free_context(&vc);
    avcodec_free_context(&ac);
    av_frame_free(&frame);
    av_frame_free(&aframe);
    av_packet_free(&pkt);
    avformat_free_context(fmt);
    if (!ok) {
        std::fprintf(stderr, "mkgamedata: cannot encode the logo movie %s\n", path.c_str());
        std::filesystem::remove(file);
        return false;
    }
    return CommitFile(file, path);
}

}  // namespace

bool WriteOpEd(const std::filesystem::path& root) {
    std::vector<PackMember> m;
    const std::vector<RGBQUAD> pal = GeneratedPalette();
    auto picture = [&m](const std::string& name, const Picture& p) {
        m.push_back({name, PictureBmp8(p), true});
    };
    m.push_back({"OpEd.act", MakeAct(pal.data()), false});
    picture("OpTitle.bmp", TitleCard(false));
    picture("EdTitle.bmp", TitleCard(true));
    picture("Credits.bmp", Credits());
    picture("Heroine.bmp", Heroine());
    for (int k = 0; k < 4; ++k) picture(std::string(kSeasons[k].name) + ".bmp", SeasonPicture(k));
    for (int n = 1; n <= 5; ++n) picture("EdCard" + std::to_string(n) + ".bmp", EndingCard(n));
    m.push_back({"chime.wav", WaveImage(Chime(880, 400), kRate), false});
    m.push_back({"bell.wav", WaveImage(Chime(523.25, 700), kRate), false});
    // The season scenes, one per season and effect the scripts use.
    std::vector<std::string> scenes;
    auto scene = [&](int season, int effect) {
        const std::string name =
            "Season" + std::to_string(season) + "_" + std::to_string(effect) + ".scr";
        for (const std::string& s : scenes)
            if (s == name) return;
        scenes.push_back(name);
        m.push_back({name, Bytes(SeasonScene(season, effect) + "<QUIT>\r\n"), false});
    };
    int openingTicks = 0, endingTicks = 0;
    for (int n = 1; n <= 6; ++n) {
        for (int season = 0; season < 4; ++season) scene(season, kOpenings[n - 1].seasonIn[season]);
        m.push_back({"Op" + std::to_string(n) + ".scr", Bytes(Opening(n)), false});
        openingTicks = std::max(openingTicks, OpeningTicks(n));
    }
    for (int n = 1; n <= 5; ++n) {
        for (int season = 0; season < 4; ++season) scene(season, EndingSeasonEffect(n, season));
        m.push_back({"Ed" + std::to_string(n) + ".scr", Bytes(Ending(n)), false});
        endingTicks = std::max(endingTicks, EndingTicks(n));
    }
    if (!WritePack(root / "OpEd.Pak", m)) return false;
    // Each song plays on, a second and more to spare, under the longest of its sequences
    // (the sequence stops it at its end).
    const auto beats = [](int ticks, int beatMs) { return (ticks * 20 + 1000) / beatMs + 1; };
    if (!WriteBytes(root / "QDVOP_S.wav",
                    WaveImage(Song(Melody(beats(openingTicks, 250)), 250, kRate, 523.25), kRate)))
        return false;
    if (!WriteBytes(root / "QDVOP_L.wav",
                    WaveImage(Song(Melody(beats(endingTicks, 300)), 300, kRate, 392.0), kRate)))
        return false;
    return WriteLogoMovie(root / "mivuto_s.avi");
}

}  // namespace mkgamedata
