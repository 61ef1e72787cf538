#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "media/Qvdib.h"
#include "media/Qvtimer.h"
#include "media/Qvwave.h"
#include "platform/Bitmap.h"
#include "platform/Controls.h"
#include "platform/Font.h"
#include "platform/Form.h"

// The tag-script player of the opening and ending sequences.

class TQvPack;

// Ticks counted while a script runs; the lyric subtitles time their lines by it.
extern std::atomic<int> EventTickCount;
// The lyric subtitles of the songs: off unless something switches them on (nothing
// does in this game); the ending flag picks the ending song's lines.
extern bool LyricsActive;
extern int LyricEndingFlag;
// One call of the subtitles (the main form's 200 ms timer calls it while active).
void LyricSubtitleTick();
void LyricsReset();

// Plays a TagScript: text with tags in angle brackets that load pictures and palettes
// onto two 640x480 palette surfaces, bring pictures in through numbered effects, wait
// for ticks of a 20 ms timer, play sounds and songs and call other scripts. Text
// outside tags is never shown. The form shows EventDib; BGDib is a background kept
// off-screen.
//
// Tags, one `<NAME ARG ...>` each: the name in any case, the arguments split at single
// blanks (the fifth keeps the rest). A tag starting with '#' is a comment; an unknown
// one is traced and skipped. A number left out, or not a whole number, takes the
// default in brackets. Names without a dot get the extension shown; pictures are 8-bit
// BMPs read from the bound pack (or the game folder), their key colour the top-left
// pixel's.
//   WAIT N               waits N ticks [10]
//   ANCHOR               starts the count that WAIT2 waits on at 0
//   WAIT2 N              waits until N ticks have passed on that count [10], then takes
//                        N off it, so that steps keep time whatever a picture or a sound
//                        took in between; N <= 0 starts the count again (as ANCHOR)
//   PALETTE NAME         the palette NAME (.ACT) the surfaces are shown in; one that
//                        does not load leaves the palette in use
//   BGLOAD NAME X Y      the picture NAME (.BMP) onto the background at X, Y [0, 0]
//   BGTRANS NAME X Y     the same, its key colour left out
//   PICTURE NAME E X Y   the picture NAME onto the shown surface at X, Y [0, 0] by the
//                        effect E [0]
//   PICTRANS NAME E X Y  the same, the background showing where its key colour is
//   BGSHOW E X Y W H     the rectangle of the background [0 0 640 480], clipped to both
//                        surfaces, onto the shown surface by the effect E [0]
//   CLEAR C              both surfaces filled with the colour C [0]
//   WAVE NAME            plays the sound NAME (.Wav); WAVE alone stops the sound
//   CDPLAY N ON          the song N [0]: 1 the short opening song, 2 the long one, 0
//                        stops, another number plays the last song again (with
//                        OnCDPlay set, N and whether the second word is ON go to it)
//   CDSTOP               stops the song
//   SCRIPT NAME          plays the script NAME to its end, then goes on after the tag
//                        (32 deep at most: beyond, the calling script is not returned
//                        to); one that does not load ends the run
//   SKIP ON|OFF          ON: a left click on the picture ends the run (until it is
//                        handled, waits, effects and sounds are passed); OFF: clicks
//                        do nothing
//   QUIT                 ends this script (a called one returns to its caller)
//   END                  ends the run
// Effects (a step a tick): 0 and 100 at once; 1..10 blinds and ordered dissolves in
// 8 x 8 tiles over 8 steps, 101..110 the same in 4 and 201..210 in 64; 11..14 scroll the
// picture in upwards, downwards (full-width pictures), leftwards and rightwards
// (full-height ones) by 2 pixels a step, 111..114 by 4, 211..214 by 2 every 4th step;
// 301..304 diagonal wipes from a corner; 310 a dissolve over the whole picture. A scroll
// of a picture of the other size comes in at once; another number brings nothing in. A
// right click with Ctrl and Alt held ends the run at once.
class TEventForm : public ui::Form {
public:
    static constexpr int kStackDepth = 32;
    static constexpr unsigned kTickMs = 20;

    TEventForm();
    ~TEventForm() override;

    // ---- components
    ui::Panel* EventPanel = nullptr;
    ui::Image* EventImage = nullptr;
    std::unique_ptr<TQvDib> EventDib;
    std::unique_ptr<TQvDib> BGDib;
    TQvTimer EventTimer;
    TQvWave EventWave;
    // Optional handler of CDPLAY and CDSTOP (n, on); without one they play the songs.
    std::function<void(int n, bool on)> OnCDPlay;

    // ---- operations
    bool FullSize() const { return fullSize_; }
    void SetFullSize(bool on);
    // Binds the pack (null: loose files of the game folder), clears both surfaces and
    // every piece of player state; closes first when open.
    void Open(TQvPack* pack);
    // Stops the run, waits for the run loop to leave, unbinds the pack.
    void Close();
    // Starts a text (only when open and stopped) and runs its first tick.
    bool RunText(const std::string& text);
    // Reads a member of the pack (or a file) and RunText's it.
    bool RunFile(const std::string& name);
    // Reads a member or file into the text at position 1 without starting it.
    bool LoadFile(const std::string& name);
    // One 20 ms step.
    void Tick();
    // Runs tags until one asks to wait; the wait in ticks.
    int Interpret();
    // The run loop: a tick for every timer count until the script stops; 1.
    int Play();
    void FormShow();
    void EventImageMouseDown(ui::MouseButton button, ui::ShiftState shift);
    void Trace(const std::string& text);
    void PumpMessages();
    void CdPlay(int n, bool on);
    void CdStop();
    // Song 1 "QDVOP_S.wav", 2 "QDVOP_L.wav" of the game folder, other n > 0 the last
    // one again (nothing when none was played yet); n <= 0 stops.
    void PlaySong(int n);

    // ---- state, for the callers and the debug caption
    bool IsOpen() const { return open_; }
    bool Playing() const { return playing_; }
    int State() const { return state_; }
    int Depth() const { return depth_; }
    int WaitTicks() const { return wait_; }
    int AnchorTicks() const { return anchor_; }
    bool SkipArmed() const { return skip_; }
    int Position() const { return position_; }
    // The pixels a step of the running transition draws or moves: its picture's
    // rectangle, or the whole surface for a scroll (0 when none runs).
    int TransitionStepPixels() const;
    bool TraceOn = false;
    // Tags one tick runs at most when the script never waits (it calls itself): the
    // player stays responsive, and the script goes on at the next tick.
    int TagBudget = 100000;

private:
    struct StackEntry {
        std::string text;
        int position = 0;
    };
    struct Transition {
        std::vector<std::uint8_t> pixels;
        int x = 0, y = 0, w = 0, h = 0;
        int effect = 0;
        int step = 0;
        std::array<std::uint8_t, 8> mask{};  // tile bits set so far (mask effects)
    };

    // The tags' handlers and the transitions' effects, found by tables (Eventf.cpp).
    struct Tags;
    struct Effects;

    bool ReadScript(const std::string& name, std::string& out);
    // Loads an 8-bit picture (palette ignored); false when it cannot be read.
    bool LoadPicture(const std::string& name, std::vector<std::uint8_t>& pixels, int& w, int& h);
    // Runs one tag; the wait it asks for (0: go on).
    int RunTag(const std::string& body);
    // Brings the prepared transition picture in with `effect`, or at once.
    void StartTransition(int effect);
    void TransitionStep();
    void EndTransition();
    // Drops the transition, keeping its pixel buffer's room for the next one.
    void ResetTransition();
    void FoldTimerIntoAnchor();
    bool SkipClicked() const { return clicked_ && skip_; }
    void ShowNow();

    bool open_ = false;
    bool fullSize_ = false;
    TQvPack* pack_ = nullptr;
    std::string text_;
    int position_ = 0;
    int wait_ = 0;
    std::array<StackEntry, kStackDepth> stack_{};
    int depth_ = 0;
    int anchor_ = 0;
    bool wait2_ = false;
    bool skip_ = false;
    int state_ = 0;
    Transition trans_;
    bool clicked_ = false;
    bool rightClicked_ = false;
    bool pumping_ = false;
    bool playing_ = false;
    std::string songFile_;
    ui::Font subtitleFont_;
};

extern TEventForm* EventForm;
