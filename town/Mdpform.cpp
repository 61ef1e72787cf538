#include "town/Mdpform.h"

#include "media/Qvpack.h"
#include "platform/Audio.h"
#include "platform/Transcript.h"

TMdpFm* MdpFm = nullptr;

namespace {
// The disc's music begins at track 2 (its track 1 is data): a track below it is not
// started again. A bound of the disc, not the track that plays there.
constexpr TrackId kFirstMusicTrack = TrackId::FromNumber(2);  // register: bare (a bound)
}  // namespace

TMdpFm::TMdpFm() : m_PnlAvi(this) {
    SetVisible(false);
    m_PnlAvi.SetVisible(false);
    m_Qvwv.SetSyncMode(smASync);
}

TMdpFm::~TMdpFm() {
    if (MdpFm == this) MdpFm = nullptr;
}

bool TMdpFm::OpenCdAudio() {
    m_DeviceOpen = true;
    return true;
}

void TMdpFm::CloseCdAudio() {
    StopTrack();
    m_DeviceOpen = false;
}

void TMdpFm::ReopenCdAudio() {
    m_DeviceOpen = true;
    if (m_CurrentTrack && *m_CurrentTrack >= kFirstMusicTrack) PlayTrack(*m_CurrentTrack);
}

void TMdpFm::PlayTrackOnce(TrackId n) {
    m_Loop = false;
    PlayTrack(n);
}

void TMdpFm::PlayTrackLoop(TrackId n) {
    m_Loop = true;
    if (n == m_CurrentTrack && DevicePlaying()) return;
    PlayTrack(n);
}

void TMdpFm::PlayTrack(TrackId track) {
    m_Playing = false;
    StopTrack();
    // The stop above leaves no track current, also when the device had stopped on
    // its own, so a track that does not start leaves none.
    m_CurrentTrack.reset();
    const int n = track.Number();  // the transcript names it by number
    // Positioning the disc is finding the track's file: without one (or with the
    // device closed) the track is silently not played. One that is there but does not
    // play has been told on stderr.
    if (!m_DeviceOpen || !ui::music::PlayTrack(track, false)) {
        const bool there = m_DeviceOpen && !ui::music::TrackFile(track).empty();
        ui::Record("music", "track " + std::to_string(n) + (there ? " does not play" : " missing"));
        return;
    }
    m_CurrentTrack = track;
    m_Playing = true;
    ui::Record("music", "track " + std::to_string(n) + (m_Loop ? " loop" : " once"));
}

void TMdpFm::StopTrack() {
    if (ui::music::IsPlaying()) {
        ui::music::Stop();
        ui::Record("music", "stop");
    }
    // Whatever stopped it, no track plays now.
    m_CurrentTrack.reset();
}

bool TMdpFm::DevicePlaying() const {
    return m_DeviceOpen && m_CurrentTrack && ui::music::Track() == *m_CurrentTrack &&
           ui::music::IsPlaying();
}

void TMdpFm::PollTrack() {
    if (!m_Playing) return;
    if (DevicePlaying()) return;
    // The track has ended: the disc moved on.
    ui::music::TakeEnded();
    if (m_Loop && m_CurrentTrack) {
        PlayTrack(*m_CurrentTrack);
    } else {
        ui::music::Stop();
        m_CurrentTrack.reset();
        m_Playing = false;
    }
}

void TMdpFm::PlayWaveAsync(const std::string& name, TQvPack* pack) {
    m_Qvwv.Stop();
    m_Qvwv.Play(pack, name);
    if (pack) pack->ClosePack();
}

void TMdpFm::PlayWaveSync(const std::string& name, TQvPack* pack) {
    m_Qvwv.Stop();
    m_Qvwv.SetSyncMode(smSync);
    m_Qvwv.Play(pack, name);
    m_Qvwv.SetSyncMode(smASync);
    if (pack) pack->ClosePack();
}

void TMdpFm::StopWave() { m_Qvwv.Stop(); }
