// The event stage: pictures by code, the three figure layers, and the transitions
// built from the eight dither patterns.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/Hooks.h"
#include "core/Register.h"
#include "media/FileFaults.h"
#include "media/Qvpack.h"
#include "platform/Application.h"
#include "platform/Canvas.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Transcript.h"
#include "resources/Resources.h"
#include "shop/GameState.h"
#include "town/EvPictures.h"
#include "town/Evsrvfm.h"

namespace {

// Each transition runs this many patterns, with m_Brush and m_BrushInv indexed by step 0..7.
constexpr int kSteps = 8;
// WaitStep returns only after the tick count has moved more than this past the previous step's
// end, so eight steps take over 800 ms.
constexpr std::uint32_t kStepMs = 100;  // a step lasts more than this
// ShakeGr dissolves a band this many pixels high at the top and at the bottom, then swings the
// rest by kShakeSwing over kShakeSwings waits.
constexpr int kShakeBand = 32;
constexpr int kShakeSwing = 8;
constexpr int kShakeSwings = 15;
// The centre figure moves a quarter of the way per step, so two steps cover half the distance
// before the final compose puts it at its new side.
constexpr int kSlideSteps = 2;

// Layer must be 0..kFigureLayers-1; ShowFigure and ClearFigure check this before they call it.
const char* LayerName(int layer) {
    static const char* const kNames[kFigureLayers] = {"left", "centre", "right"};
    return kNames[layer];
}

// Formats a picture code as three hex digits, for example 0x10D for kind 1, index 13.
std::string Hex(int code) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%03X", code);
    return buf;
}

// Resets the brush first, so that a pattern left on the canvas cannot mix into the fill.
void Fill(ui::Bitmap& b, ui::TColor c) {
    ui::Canvas& cv = b.GetCanvas();
    cv.Brush = ui::TBrush{};
    cv.Brush.Color = c;
    cv.FillRect(ui::Rect{0, 0, b.Width(), b.Height()});
}

// A blit whose pattern is `pattern` (an 8x8 brush bitmap).
void PatBlit(ui::Bitmap& dst, int x, int y, int w, int h, const ui::Bitmap* src, int sx, int sy,
             const ui::Bitmap& pattern, std::uint32_t rop) {
    ui::Canvas& cv = dst.GetCanvas();
    // The previous brush is restored after the blit, so the pattern does not leak into later fills
    // or blits on the same canvas.
    const ui::TBrush keep = cv.Brush;
    cv.Brush.Pattern = &pattern;
    cv.BitBlt(x, y, w, h, src, sx, sy, rop);
    cv.Brush = keep;
}

}  // namespace

// --- Pixel steps ---

ui::Bitmap LoadBrushPattern(int k) {
    // Falls back to a fresh 8x8 bitmap when the resource is missing, cannot be read or is not 8x8,
    // so every step gets a pattern of the expected size.
    ui::Bitmap b;
    const std::string name = "BRUSH" + std::to_string(k) + ".bmp";
    const res::Resource* r = res::FindResource(name);
    if (!r || !b.LoadFromMemory(std::span<const std::uint8_t>(r->data, r->size)) ||
        b.Width() != 8 || b.Height() != 8)
        b = ui::Bitmap(8, 8);
    return b;
}

ui::Bitmap InverseBrushPattern(const ui::Bitmap& pattern) {
    // By colour, not by inverting the pixels' bytes: a pattern picture keeps its two
    // colours in a palette, whose inverted indices name no white at all.
    ui::Bitmap inv(pattern.Width(), pattern.Height());
    for (int y = 0; y < pattern.Height(); ++y)
        for (int x = 0; x < pattern.Width(); ++x)
            inv.SetPixel(x, y, pattern.GetPixel(x, y) == ui::clWhite ? ui::clBlack : ui::clWhite);
    return inv;
}

// MERGECOPY ands the work with the tiled pattern: the work is kept where the pattern is white and
// blackened where it is black.
void DissolveOutStep(ui::Bitmap& work, const ui::Bitmap& pattern) {
    PatBlit(work, 0, 0, work.Width(), work.Height(), &work, 0, 0, pattern, ui::MERGECOPY);
}

// The whole work is replaced by the source, masked through the inverse pattern: it is the source
// where the inverse is white and black elsewhere. Nothing from earlier steps is kept.
void DissolveInStep(ui::Bitmap& work, const ui::Bitmap& source, const ui::Bitmap& inverse) {
    PatBlit(work, 0, 0, work.Width(), work.Height(), &source, 0, 0, inverse, ui::MERGECOPY);
}

// Keeps the work where the pattern is white and the back where the inverse is white, then ORs the
// two. Because the inverse is white exactly where the pattern is black, each pixel comes from one
// of them.
void CrossDissolveStep(ui::Bitmap& work, ui::Bitmap& second, const ui::Bitmap& back,
                       const ui::Bitmap& pattern, const ui::Bitmap& inverse) {
    const int w = work.Width(), h = work.Height();
    // `second` is scratch owned by the caller and is remade only when its size or format no longer
    // matches the work, so repeated steps reuse it.
    if (second.Width() != w || second.Height() != h || second.Format() != work.Format())
        second = ui::Bitmap(w, h, work.Format());
    PatBlit(work, 0, 0, w, h, &work, 0, 0, pattern, ui::MERGECOPY);
    PatBlit(second, 0, 0, w, h, &back, 0, 0, inverse, ui::MERGECOPY);
    work.GetCanvas().BitBlt(0, 0, w, h, &second, 0, 0, ui::SRCPAINT);
}

namespace {

// The mask (the key colour white, the figure black) and the ink (the figure with its
// key blackened) of a figure, at the target's format.
struct FigureMask {
    ui::Bitmap figure, mask, ink;  // `figure`: a copy of the one they were made from
};

// Compares everything the mask depends on, the pixel bytes included, so a cached mask is reused
// only for an identical picture, never for another bitmap that merely has the same size.
bool SameBitmap(const ui::Bitmap& a, const ui::Bitmap& b) {
    return a.Width() == b.Width() && a.Height() == b.Height() && a.Format() == b.Format() &&
           a.Stride() == b.Stride() && a.ColorTable() == b.ColorTable() &&
           std::memcmp(a.Bits(), b.Bits(), static_cast<std::size_t>(a.Stride()) * a.Height()) == 0;
}

// The key colour is the top-left pixel. Every pixel of that colour is white in the mask and black
// in the ink; every other pixel is black in the mask and keeps its own colour in the ink.
void MakeMask(FigureMask& m, const ui::Bitmap& figure, ui::PixelFormat format) {
    const int w = figure.Width(), h = figure.Height();
    m.figure = figure;
    m.mask = ui::Bitmap(w, h, format);
    m.ink = ui::Bitmap(w, h, format);
    if (format == ui::PixelFormat::pf8bit) {
        const ui::TColor key = figure.GetPixel(0, 0);
        for (int yy = 0; yy < h; ++yy)
            for (int xx = 0; xx < w; ++xx) {
                const ui::TColor c = figure.GetPixel(xx, yy);
                const bool clear = c == key;
                m.mask.SetPixel(xx, yy, clear ? ui::clWhite : ui::clBlack);
                m.ink.SetPixel(xx, yy, clear ? ui::clBlack : c);
            }
        return;
    }
    // Row by row in the pixels' bytes (blue, green, red and, at 32 bits, a zero).
    const int bytes = format == ui::PixelFormat::pf32bit ? 4 : 3;
    std::vector<std::uint32_t> colors(static_cast<std::size_t>(w));
    figure.RowColors(0, colors.data());
    const std::uint32_t key = colors[0];
    for (int yy = 0; yy < h; ++yy) {
        figure.RowColors(yy, colors.data());
        std::uint8_t* mp = m.mask.ScanLine(yy);
        std::uint8_t* kp = m.ink.ScanLine(yy);
        for (int xx = 0; xx < w; ++xx, mp += bytes, kp += bytes) {
            const bool clear = colors[xx] == key;
            // A clear pixel is 0xFFFFFF in all three mask bytes. The ink keeps the figure's
            // colour, split into bytes lowest first, to match the byte order noted above.
            const std::uint32_t mv = clear ? 0xFFFFFF : 0, kv = clear ? 0 : colors[xx];
            for (int b = 0; b < 3; ++b) {
                mp[b] = static_cast<std::uint8_t>(mv >> (8 * b));
                kp[b] = static_cast<std::uint8_t>(kv >> (8 * b));
            }
            if (bytes == 4) mp[3] = kp[3] = 0;
        }
    }
}

}  // namespace

// Draws the figure with its key colour see-through. ANDing the mask blacks out the figure's area
// and keeps the background under the key; ORing the ink then adds the figure's colours, and the
// ink's black key pixels leave the background as it was.
void DrawTransparent(ui::Bitmap& target, const ui::Bitmap& figure, int x, int y) {
    if (figure.Empty()) return;
    // A scene shows the same few figures again and again: the masks of the last ones
    // are kept, each with a copy of its figure to be sure it is the same picture.
    static FigureMask made[kFigureLayers + 1];
    // `made` holds kFigureLayers + 1 masks used round-robin. On a miss, `next` picks the slot to
    // overwrite, so the mask made longest ago is the one replaced.
    static int next = 0;
    const FigureMask* m = nullptr;
    for (const FigureMask& k : made)
        if (k.mask.Format() == target.Format() && SameBitmap(k.figure, figure)) m = &k;
    if (m == nullptr) {
        FigureMask& fresh = made[next];
        next = (next + 1) % std::size(made);
        MakeMask(fresh, figure, target.Format());
        m = &fresh;
    }
    const int w = figure.Width(), h = figure.Height();
    ui::Canvas& cv = target.GetCanvas();
    cv.BitBlt(x, y, w, h, &m->mask, 0, 0, ui::SRCAND);
    cv.BitBlt(x, y, w, h, &m->ink, 0, 0, ui::SRCPAINT);
}

// --- Loading ---

int TEventServerDbg::PlaceGrCode(PlaceId place, int hour) {
    // Hours 8..16 pick variant 0 and 17..18 pick variant 1; every other hour, negative or past 23
    // included, picks variant 2. For example, hour 17 at node 3 gives index 13.
    const int variant = (hour >= 8 && hour <= 16) ? 0 : (hour >= 17 && hour <= 18) ? 1 : 2;
    const int index = MapNodeOf(place) * 4 + variant;
    // A land place's pictures are the land's; the place's node picks them.
    return IsLandPlace(place) ? PictureCode(kLandKind, index) : PictureCode(kTownKind, index);
}

bool TEventServerDbg::LoadPicture(ui::Bitmap& target, int code) {
    // Codes that name nothing load nothing and change nothing.
    const std::string name = PictureMemberName(code, TestFlg(flag::NightSearch));
    if (name.empty()) return false;
    const int kind = code >> 8;
    const int index = code & 255;
    // The album's pictures are no event's background.
    if (kind != kFigureKind && !m_AlbumMode) m_CurBg = code;
    const std::string pack = ui::ProgramFolder() + m_ArtFolder + "\\evpack\\" + GrPackNames[kind];
    std::unique_ptr<TMemoryStream> member;
    // The member's stream is taken only while the pack is open and lists it, and the pack is
    // closed before any bytes are decoded.
    const bool opened = m_Pack->OpenPack(pack);
    const bool listed = opened && m_Pack->CheckFileName(name.c_str()) >= 0;
    if (listed) member = m_Pack->QvMakeStream(name.c_str());
    m_Pack->ClosePack();
    ui::Record("picture", Hex(code) + " " + name);
    if (kind == kEventKind) {
        // Only the first 56 event pictures have seen flags; a larger index sets none.
        if (index < kSeenPictureCount) SetFlg(FlagOfRow(kPersistentFlags, index), true);
        // An event picture takes the screen until EventEnd gives the clock, the calendar
        // and the heroine's face back. The album shows its pictures outside any event,
        // where nothing would give them back: it leaves them as they are.
        if (!m_AlbumMode) {
            if (Ask(EventServerHooks.ClockVisible)) {
                Call(EventServerHooks.ShowClock, false);
                // m_ClockHidden and m_CalendarHidden record that this call did the hiding, so a
                // display that was already off is not marked.
                m_ClockHidden = 1;
            }
            if (Ask(EventServerHooks.CalendarVisible)) {
                Call(EventServerHooks.ShowCalendar, false);
                m_CalendarHidden = 1;
            }
            RefreshStage();
        }
    }
    bool loaded = false;
    if (member) {
        ui::Bitmap picture;
        if (picture.LoadFromMemory(member->Bytes())) {
            // The target takes the picture's size before the draw, so the stage follows the
            // dimensions of the loaded picture.
            target.SetSize(picture.Width(), picture.Height());
            target.GetCanvas().Draw(0, 0, picture);
            loaded = true;
        }
    }
    // The picture stays as it was. A pack or picture that is not there is no news to
    // the player (a folder may leave out what it does not use); one that is there but
    // cannot be read is told. The tables' stand-in names are in no pack.
    const bool standIn = name == "dmy" || name.front() == '\\';
    // A failed load is reported only when an art folder is set and the name is neither "dmy" nor a
    // backslash name. The member name is passed only if the pack opened, and `listed` tells
    // whether the pack held it.
    if (!loaded && !standIn && !m_ArtFolder.empty())
        NoteFileFault(pack, opened ? name : std::string(), listed);
    // In the album, a load neither shows the stage nor hides the shop.
    if (!m_AlbumMode) ShowStageForm();
    return loaded;
}

// --- Showing the work ---

void TEventServerDbg::ShowStageForm() {
    if (!Visible()) ShowStage();
    Call(EventServerHooks.ShowShop, false);
}

void TEventServerDbg::ShowWork() {
    m_Img->GetCanvas().Draw(0, 0, m_Work);
    m_Img->Invalidate();
    m_Img->Update();
}

// When the backend reports ComposesOnLook, the step is queued in m_OwedSteps and PayOwedSteps is
// handed to the image through Owe. Otherwise the step runs at once and the work is shown.
void TEventServerDbg::StepWork(std::function<void()> step) {
    if (!ui::HaveApp() || !ui::App().GetBackend().ComposesOnLook()) {
        step();
        ShowWork();
        return;
    }
    m_OwedSteps.push_back(std::move(step));
    m_Img->Owe([this] { PayOwedSteps(); });
    m_Img->Invalidate();
    m_Img->Update();
}

void TEventServerDbg::PayOwedSteps() {
    m_Img->Owe(nullptr);
    // The queue is taken out and emptied before any step runs, so each queued step runs once.
    const std::vector<std::function<void()>> steps = std::move(m_OwedSteps);
    m_OwedSteps.clear();
    for (const std::function<void()>& step : steps) step();
    // The work is drawn to the image only when there were steps to run, so an empty call leaves
    // the image untouched.
    if (!steps.empty()) m_Img->GetCanvas().Draw(0, 0, m_Work);
}

// Called after each transition loop: the final state is drawn directly, so steps not yet run are
// dropped instead of being replayed over it.
void TEventServerDbg::DropOwedSteps() {
    m_OwedSteps.clear();
    m_Img->Owe(nullptr);
}

// Measures from the end of the previous wait, so time spent drawing in between counts toward the
// 100 ms. Messages are processed while waiting, and the loop stops early if the application
// terminates.
void TEventServerDbg::WaitStep() {
    if (!ui::HaveApp()) return;
    ui::Application& app = ui::App();
    ui::WaitScope scope("transition");
    const std::uint32_t from = m_LastStepTick;
    for (;;) {
        app.ProcessMessages();
        // Unsigned subtraction keeps the elapsed time right even when the tick count wraps.
        if (app.Terminated() || ui::GetTickCount() - from > kStepMs) break;
        app.WaitUntil(from + kStepMs + 1);
    }
    m_LastStepTick = ui::GetTickCount();
}

void TEventServerDbg::DissolveOut() {
    m_TransitionRunning = 1;
    m_LastStepTick = ui::GetTickCount();
    // Starts at m_TransitionStep rather than 0, so a nonzero step left set skips the earlier
    // patterns; the step is reset to 0 at the end.
    for (int k = m_TransitionStep; k < kSteps; ++k) {
        m_TransitionStep = k;
        StepWork([this, k] { DissolveOutStep(m_Work, m_Brush[k]); });
        WaitStep();
    }
    DropOwedSteps();  // the work ends black whatever the steps left
    // PATANDDEST with the black brush ands every pixel with black, so the work ends fully black
    // whatever the last pattern kept.
    PatBlit(m_Work, 0, 0, m_Work.Width(), m_Work.Height(), nullptr, 0, 0, m_BrushBlack,
            ui::PATANDDEST);
    ShowWork();
    m_TransitionStep = 0;
    m_TransitionRunning = 0;
}

void TEventServerDbg::DissolveIn() {
    m_TransitionRunning = 1;
    m_LastStepTick = ui::GetTickCount();
    // The work takes the source's size first, so a picture of another size dissolves in over all
    // of it.
    if (m_Work.Width() != m_Src.Width() || m_Work.Height() != m_Src.Height())
        m_Work.SetSize(m_Src.Width(), m_Src.Height());
    for (int k = m_TransitionStep; k < kSteps; ++k) {
        m_TransitionStep = k;
        StepWork([this, k] { DissolveInStep(m_Work, m_Src, m_BrushInv[k]); });
        WaitStep();
    }
    DropOwedSteps();  // the source covers the whole work
    m_Work.GetCanvas().Draw(0, 0, m_Src);
    m_TransitionStep = 0;
    m_TransitionRunning = 0;
    ShowWork();
    if (ui::HaveApp()) ui::App().ProcessMessages();
}

void TEventServerDbg::CrossDissolve() {
    m_TransitionRunning = 1;
    // Unlike DissolveIn and DissolveOut, which resume from m_TransitionStep, this always runs all
    // eight steps.
    m_TransitionStep = 0;
    m_LastStepTick = ui::GetTickCount();
    // m_Back must match the work's size, because each step ORs it into the work over the work's
    // full area.
    if (m_Back.Width() != m_Work.Width() || m_Back.Height() != m_Work.Height())
        m_Back.SetSize(m_Work.Width(), m_Work.Height());
    for (int k = m_TransitionStep; k < kSteps; ++k) {
        m_TransitionStep = k;
        StepWork(
            [this, k] { CrossDissolveStep(m_Work, m_Work2, m_Back, m_Brush[k], m_BrushInv[k]); });
        WaitStep();
    }
    DropOwedSteps();  // the back covers the whole work
    m_Work.GetCanvas().Draw(0, 0, m_Back);
    m_TransitionRunning = 0;
    m_TransitionStep = 0;
    ShowWork();
    if (ui::HaveApp()) ui::App().ProcessMessages();
}

// --- Figures ---

int TEventServerDbg::FigureOf(int layer) const {
    return (layer >= 0 && layer < kFigureLayers) ? m_FigNo[layer] : -1;
}

// The left layer sits at x 0, the centre one is centred and the right one sits flush right.
// Example: a 200-wide figure on a 640-wide work gives 0, 220 and 440. m_FigBmp is indexed before
// the switch, so layer must be 0..2.
int TEventServerDbg::FigureX(int layer) const {
    const int w = m_FigBmp[layer].Width();
    switch (layer) {
        case 0:
            return 0;
        case 1:
            return (m_Work.Width() - w) / 2;
        default:
            return m_Work.Width() - w;
    }
}

void TEventServerDbg::DrawFigure(ui::Bitmap& target, int layer, int x) const {
    if (m_FigNo[layer] < 0) return;
    const ui::Bitmap& fig = m_FigBmp[layer];
    // Every figure stands on the target's bottom edge, whatever its height.
    DrawTransparent(target, fig, x, target.Height() - fig.Height());
}

// Rebuilds the stage from m_Src with every figure except layer `skip`; a skip of -1 keeps all
// three, and ClearFigure passes its own layer to get the stage without it.
void TEventServerDbg::ComposeStage(ui::Bitmap& out, int skip) const {
    out = m_Src;
    for (int layer = 0; layer < kFigureLayers; ++layer)
        if (layer != skip) DrawFigure(out, layer, FigureX(layer));
}

void TEventServerDbg::RemoveFigures() {
    for (int layer = 0; layer < kFigureLayers; ++layer) {
        m_FigNo[layer] = -1;
        m_FigBmp[layer] = ui::Bitmap();
    }
}

void TEventServerDbg::ShowFigure(int figure, int layer) {
    if (layer < 0 || layer >= kFigureLayers) return;
    if (figure < 0 || PictureMemberName(PictureCode(kFigureKind, figure), false).empty()) return;
    bool samePose = false;
    if (m_FigNo[layer] >= 0) {
        // Two poses of one character, as FigureGroupOf counts them, replace each other without a
        // dissolve. A figure of another character is first dissolved away through ClearFigure.
        if (FigureGroupOf(m_FigNo[layer]) == FigureGroupOf(figure)) {
            // Another pose of the same character: swapped in place, no transition.
            m_FigNo[layer] = -1;
            m_FigBmp[layer] = ui::Bitmap();
            ComposeStage(m_Work, -1);
            samePose = true;
        } else {
            ClearFigure(layer);
        }
    }
    // The centre figure moves to the opposite side only when the new figure goes to a side, both
    // sides are empty and the centre holds a figure.
    if ((layer == 0 || layer == 2) && m_FigNo[0] < 0 && m_FigNo[2] < 0 && m_FigNo[1] >= 0) {
        // The centre figure steps aside to the other side first.
        const int to = layer == 0 ? 2 : 0;
        const int x0 = FigureX(1);
        m_FigBmp[to] = std::move(m_FigBmp[1]);
        m_FigNo[to] = m_FigNo[1];
        m_FigNo[1] = -1;
        m_FigBmp[1] = ui::Bitmap();
        const int x1 = FigureX(to);
        ui::Record("transition", std::string("slide centre to ") + LayerName(to));
        m_LastStepTick = ui::GetTickCount();
        int x = x0;
        for (int step = 0; step < kSlideSteps; ++step) {
            // Each step moves a quarter of the distance, using integer division. From centre 220
            // to 440 that is 55 per step, so x reaches 330 before the final compose puts the
            // figure at 440.
            x += (x1 - x0) / 4;
            ComposeStage(m_Work, to);
            DrawFigure(m_Work, to, x);
            ShowWork();
            WaitStep();
        }
        ComposeStage(m_Work, -1);
        ShowWork();
    }
    ui::Bitmap pose;
    // If the load fails, the layer stays empty, after any clearing or sliding above has already
    // happened.
    if (!LoadPicture(pose, PictureCode(kFigureKind, figure))) return;
    m_FigBmp[layer] = std::move(pose);
    m_FigNo[layer] = figure;
    ui::Record("figure", "show " + std::to_string(figure) + " " + LayerName(layer));
    // A swap within one character draws over the work that was just recomposed and shows it at
    // once. Any other figure is drawn on a copy of the work and cross-dissolved in.
    if (samePose) {
        DrawFigure(m_Work, layer, FigureX(layer));
        ShowWork();
    } else {
        m_Back = m_Work;
        DrawFigure(m_Back, layer, FigureX(layer));
        ui::Record("transition", "cross-dissolve");
        CrossDissolve();
    }
}

void TEventServerDbg::ClearFigure(int layer) {
    if (layer < 0 || layer >= kFigureLayers) return;
    // The back is composed without this layer before the dissolve. The layer itself is emptied
    // only afterwards, so its old figure stays in the work until then.
    ComposeStage(m_Back, layer);
    ui::Record("figure", std::string("clear ") + LayerName(layer));
    ui::Record("transition", "cross-dissolve");
    CrossDissolve();
    m_FigBmp[layer] = ui::Bitmap();
    m_FigNo[layer] = -1;
}

// --- Pictures ---

void TEventServerDbg::DspGr(int code) {
    // A negative code means the last background that LoadPicture recorded.
    if (code < 0) code = m_CurBg;
    if (PictureMemberName(code, false).empty()) return;
    RemoveFigures();
    // m_TransitionOn, set by DspGrDissolve, makes this call bring the picture in through the
    // inverse patterns, and it is cleared afterwards. Otherwise the picture is cross-dissolved in
    // over the current work.
    if (m_TransitionOn) {
        LoadPicture(m_Src, code);
        ui::Record("transition", "dissolve-in");
        DissolveIn();
        m_TransitionOn = 0;
    } else {
        DissolveToGr(code);
    }
    DebugStep("DspGr");
}

void TEventServerDbg::DspGrDissolve(int code) {
    m_TransitionOn = 1;
    DspGr(code);
}

bool TEventServerDbg::ClearGr() {
    // Returns false while a transition is running. Otherwise the work is reset to the plain
    // source, without figures, before it fades to black.
    if (m_TransitionRunning) return false;
    m_Work = m_Src;
    ShowWork();
    ui::Record("transition", "dissolve-out");
    DissolveOut();
    return true;
}

bool TEventServerDbg::DissolveToGr(int code) {
    if (m_TransitionRunning) return false;
    if (code < 0) code = m_CurBg;
    if (PictureMemberName(code, false).empty()) return false;
    // Because the back starts as a copy of the work, a picture that fails to load dissolves into
    // an unchanged work.
    m_Back = m_Work;
    LoadPicture(m_Back, code);
    ui::Record("transition", "cross-dissolve");
    CrossDissolve();
    // m_Src takes the new picture only after the dissolve, so later calls to ClearGr and
    // ComposeStage work from it.
    m_Src = m_Back;
    return true;
}

void TEventServerDbg::WhiteOut() {
    m_Back = ui::Bitmap(m_Work.Width(), m_Work.Height());
    ui::Record("transition", "white-out");
    CrossDissolve();
}

void TEventServerDbg::WhiteIn(int code) {
    if (code < 0) code = m_CurBg;
    if (PictureMemberName(code, false).empty()) return;
    RemoveFigures();
    m_Back = m_Src;
    LoadPicture(m_Back, code);
    // The work is filled white first, so the new picture dissolves in from white; the figures have
    // already been removed.
    Fill(m_Work, ui::clWhite);
    ui::Record("transition", "white-in");
    CrossDissolve();
    m_Src = m_Back;
}

void TEventServerDbg::ShakeGr(int sound) {
    // The work is saved before its margins are dissolved, and the saved copy is brought back
    // through a cross-dissolve at the end.
    const ui::Bitmap keep = m_Work;
    const int w = m_Work.Width(), h = m_Work.Height();
    ui::Record("transition", "shake");
    m_LastStepTick = ui::GetTickCount();
    for (int k = 0; k < kSteps; ++k) {
        PatBlit(m_Work, 0, 0, w, kShakeBand, &m_Work, 0, 0, m_Brush[k], ui::MERGECOPY);
        PatBlit(m_Work, 0, h - kShakeBand, w, kShakeBand, &m_Work, 0, h - kShakeBand, m_Brush[k],
                ui::MERGECOPY);
        ShowWork();
        WaitStep();
    }
    // The last pattern still keeps a few dots: the margins end black, as a dissolve does.
    PatBlit(m_Work, 0, 0, w, kShakeBand, nullptr, 0, 0, m_BrushBlack, ui::PATANDDEST);
    PatBlit(m_Work, 0, h - kShakeBand, w, kShakeBand, nullptr, 0, 0, m_BrushBlack, ui::PATANDDEST);
    ShowWork();
    m_TransitionRunning = 1;
    if (sound >= 0) PlaySound(sound);
    const int bandH = h - 2 * kShakeBand;
    int offset = kShakeSwing;
    // The middle band between the two blackened margins is drawn straight to the image,
    // alternately kShakeSwing below and above its place, 15 times; the work itself is never moved.
    for (int i = 0; i < kShakeSwings; ++i) {
        m_Img->GetCanvas().BitBlt(0, kShakeBand + offset, w, bandH, &m_Work, 0, kShakeBand,
                                  ui::SRCCOPY);
        m_Img->Invalidate();
        m_Img->Update();
        WaitStep();
        offset = -offset;
    }
    // The band is put back in its own place before the saved work is dissolved back over the black
    // margins.
    m_Img->GetCanvas().BitBlt(0, kShakeBand, w, bandH, &m_Work, 0, kShakeBand, ui::SRCCOPY);
    m_Img->Invalidate();
    if (ui::HaveApp()) ui::App().ProcessMessages();
    m_Back = keep;
    CrossDissolve();
    m_Work = keep;
    ShowWork();
    m_TransitionRunning = 0;
}

void TEventServerDbg::ShowPlaceGr(PlaceId place) { DspGr(PlaceGrCode(place, GameHour())); }

void TEventServerDbg::SetPlaceGr(PlaceId place) { SetGr(PlaceGrCode(place, GameHour())); }

void TEventServerDbg::SetGr(int code) {
    if (code < 0 || PictureMemberName(code, false).empty()) return;
    RemoveFigures();
    LoadPicture(m_Src, code);
    m_Work = m_Src;
    ShowWork();
}

void TEventServerDbg::ShowBlankStage(bool show) {
    // Only the image is blackened; the work and the source are left as they are.
    Fill(m_Img->Picture(), ui::clBlack);
    m_Img->Invalidate();
    if (show)
        ShowStageForm();
    else
        HideStage();
}

void TEventServerDbg::HideStage() {
    if (Visible()) ui::Record("stage", "hide");
    Hide();
}

void TEventServerDbg::ReleaseStageBitmaps() {
    // The work and the source are reset to black bitmaps of stage size, and the two scratch
    // bitmaps are emptied.
    for (ui::Bitmap* b : {&m_Work, &m_Src}) {
        *b = ui::Bitmap(kStageWidth, kStageHeight);
        Fill(*b, ui::clBlack);
    }
    m_Work2 = ui::Bitmap();
    m_Back = ui::Bitmap();
}

void TEventServerDbg::ShowStage() {
    if (!Visible()) ui::Record("stage", "show");
    Show();
}

void TEventServerDbg::ShowAlbumPicture(ui::Image* image, int k) {
    if (!image || k < 0 || k >= kEvGrCount) return;
    // m_AlbumMode is set only around the load. That skips recording the background, hiding the
    // clock and calendar and showing the stage, but the seen flag is still set.
    m_AlbumMode = 1;
    ui::Bitmap picture;
    const bool loaded = LoadPicture(picture, PictureCode(kEventKind, k));
    m_AlbumMode = 0;
    if (!loaded) return;
    ui::Bitmap& shown = image->Picture();
    // An empty image gets a bitmap of the control's size. The picture is stretched to the shown
    // bitmap's size and dissolved in over eight waits.
    if (shown.Empty()) shown = ui::Bitmap(image->Width(), image->Height());
    ui::Bitmap back(shown.Width(), shown.Height(), shown.Format());
    back.GetCanvas().StretchDraw(ui::Rect{0, 0, back.Width(), back.Height()}, picture);
    ui::Bitmap second;
    ui::Record("transition", "album cross-dissolve");
    m_LastStepTick = ui::GetTickCount();
    for (int step = 0; step < kSteps; ++step) {
        CrossDissolveStep(shown, second, back, m_Brush[step], m_BrushInv[step]);
        image->Invalidate();
        image->Update();
        WaitStep();
    }
    // The stretched picture is assigned outright after the steps, so the image ends up showing all
    // of it whatever the last pattern kept.
    shown = back;
    image->Invalidate();
}
