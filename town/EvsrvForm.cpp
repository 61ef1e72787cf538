// The event server as a window: the stage form with its menu bar and frame strips, the
// developer's step-through controls, and the frame every event body runs in.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "core/Hooks.h"
#include "core/Register.h"
#include "media/Qvpack.h"
#include "platform/Application.h"
#include "platform/Big5.h"
#include "platform/Files.h"
#include "platform/Transcript.h"
#include "shop/Shop.h"
#include "skin/BcImg.h"
#include "skin/BcPanel.h"
#include "skin/CHBCBTN.h"
#include "skin/CHBmpCnt.h"
#include "town/EvControler.h"
#include "town/EventTables.h"
#include "town/Evsrvfm.h"
#include "town/Mapform.h"
#include "town/SoundTables.h"
#include "town/Srcdbtxtform21.h"
#include "town/Whereabouts.h"

namespace {

// Height of the menu bar; in window mode the stage image's top is placed right below it, and in
// full-screen mode the bar shows only while the pointer is within this many pixels of the top.
constexpr int kMenuHeight = 36;
// Width of the left and right frame strips and height of the bottom one; the stage image starts
// this far from the form's left edge.
constexpr int kStripWidth = 4;
// Width the client area is set to, which the menu bar and the bottom strip span.
constexpr int kClientWidth = 648;
// Window mode: the menu bar, the stage and the bottom strip.
constexpr int kWindowBodyHeight = 516;
// The mode that EventEndStopMusic treats as a return to the map: the forms are aligned, the map is
// shown and the stage hidden before the common ending steps.
constexpr int kBackToMapMode = 163;
// Developer controls stand right of the client area the layout keeps.
constexpr int kDebugLeft = 660;

// Without a GameFlow, every place test sees the shop's inside.
PlaceId CurrentPlace() { return GameFlow ? GameFlow->Place : place::ShopInside; }

void SetReady(bool on) {
    // Ready is stored as 1 or 0; nothing is written when there is no GameFlow.
    if (GameFlow) GameFlow->Ready = on ? 1 : 0;
}

// A combo box that refills its list just before it drops down.
class TScheduleCombo : public ui::ComboBox {
public:
    using ui::ComboBox::ComboBox;
    // Called on every mouse press, before the base class drops the list down, so the list shows
    // the state at the moment it opens.
    std::function<void()> OnDropDown;
    void MouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y) override {
        if (OnDropDown) OnDropDown();
        ui::ComboBox::MouseDown(button, shift, x, y);
    }
};

// A skinned panel without a bevel.
template <class P>
TBcPanel* AddPanel(P* parent, const char* name, int x, int y, int w, int h) {
    // The bevel is removed so that only the skin image drawn on the panel shows.
    auto* p = ui::Add<TBcPanel>(parent, name, x, y, w, h);
    p->SetBevelOuter(ui::BevelCut::bvNone);
    return p;
}

// The menu bar's buttons: skinned, with their caption in the game's font.
TCHBcSpeedButton* MakeMenuButton(ui::WinControl* parent, TCHBmpContainer* sheet, const char* name,
                                 const char* caption, int x, int y) {
    // Every menu button is 60 by 16 pixels; the caption is converted with B5 so it is drawn in the
    // game's encoding.
    auto* b = ui::Add<TCHBcSpeedButton>(parent, name, B5(caption), x, y, 60, 16);
    b->Glyph().SetBmpContainer(sheet);
    b->Glyph().SetIndex(-1);
    b->SetNumGlyphs(4);
    b->SetFontName(B5("新細明體"));
    b->SetFontHeight(-12);
    b->SetFontColor(ui::clWhite);
    // One pass in the face colour: white, grey while disabled.
    TCHBtnCaptionColor& colours = b->CaptionColor();
    // All nine caption colours are cleared first, so only the three face colours set below are
    // drawn.
    for (int i = 0; i < 9; ++i) colours.SetColor(i, ui::clNone);
    colours.SetClUpFace(ui::clWhite);
    colours.SetClDownFace(ui::RGB(255, 240, 200));
    colours.SetClDisabledFace(ui::RGB(200, 200, 200));
    colours.SetEnabled(true);
    return b;
}

// The message window's face and the blank message that closes a line.
void MessageFace(int face) {
    if (DbTxtForm2) DbTxtForm2->SetFace(face);
}

void BlankMessage() {
    if (DbTxtForm2) DbTxtForm2->ShowMessage(B5("　"));
}

void ShowMessageWindow(bool show) {
    if (DbTxtForm2) DbTxtForm2->SetVisible(show);
}

}  // namespace

// --- The form ---

void TEventServerDbg::BuildForm() {
    Name = "EventServerDbg";
    SetBorderStyle(ui::BorderStyle::bsNone);
    SetColor(ui::clBlack);
    // Every close request is refused, so the stage form can only be hidden by code, never closed.
    OnCloseQuery = [](ui::Form&, bool& canClose) { canClose = false; };
    // Each show lays the stage out again without centring it.
    OnShow = [this](ui::Form&) { LayoutStage(false); };

    // The sheets are compiled into the program; one that does not load draws nothing.
    auto sheet = [](const char* name) {
        auto s = std::make_unique<TCHBmpContainer>();
        // A failed load is recorded, and an empty container is still returned so the images bound
        // to it draw nothing.
        if (!s->LoadFromResource(name)) ui::Record("error", std::string("sheet missing: ") + name);
        return s;
    };
    m_MenuSheet = sheet("StageMenuBar.bmp");
    m_ButtonSheet = sheet("StageButton.bmp");
    m_FrameSheet = sheet("StageFrame.bmp");

    m_PnlMenu = AddPanel(this, "m_PnlMenu", 0, 0, kClientWidth, kMenuHeight);
    m_PnlMenu->OnMouseDown = [this](ui::Control&, ui::MouseButton b, ui::ShiftState, int, int) {
        m_PnlMenuMouseDown(b);
    };
    ImgMenu = ui::Add<TBcImage>(m_PnlMenu, "ImgMenu", 0, 0, kClientWidth, kMenuHeight);
    ImgMenu->BcReader().SetBmpContainer(m_MenuSheet.get());
    // The bar's picture covers the whole panel, so it shares the panel's handler; a press anywhere
    // on the bar reaches m_PnlMenuMouseDown.
    ImgMenu->OnMouseDown = m_PnlMenu->OnMouseDown;
    // On a desktop, where the stage fills the program's window, its bar moves that window.
    m_PnlMenu->WindowDragArea = ui::Rect{0, 0, kClientWidth, kMenuHeight};
    ImgMenu->WindowDragArea = m_PnlMenu->WindowDragArea;
    m_BtnStatus = MakeMenuButton(m_PnlMenu, m_ButtonSheet.get(), "m_BtnStatus", "狀態", 64, 19);
    m_BtnNote = MakeMenuButton(m_PnlMenu, m_ButtonSheet.get(), "m_BtnNote", "記事本", 129, 19);
    m_BtnOpt = MakeMenuButton(m_PnlMenu, m_ButtonSheet.get(), "m_BtnOpt", "選項", 356, 19);
    m_BtnStatus->OnClick = [this](ui::Control&) { m_BtnStatusClick(); };
    m_BtnNote->OnClick = [this](ui::Control&) { m_BtnNoteClick(); };
    m_BtnOpt->OnClick = [this](ui::Control&) { m_BtnOptClick(); };

    // The stage sits right of the left strip and below the menu bar; LayoutStage moves it to 0, 0
    // in full-screen mode.
    m_Img = ui::Add<ui::Image>(this, "m_Img", kStripWidth, kMenuHeight, kStageWidth, kStageHeight);
    // A blank bitmap is assigned and filled black, so the stage shows black until an event draws
    // on it.
    m_Img->SetPicture(ui::Bitmap(kStageWidth, kStageHeight));
    m_Img->GetCanvas().Brush.Color = ui::clBlack;
    m_Img->GetCanvas().FillRect(ui::Rect{0, 0, kStageWidth, kStageHeight});
    m_Img->OnClick = [this](ui::Control&) { m_ImgClick(); };
    m_Img->OnMouseMove = [this](ui::Control&, ui::ShiftState, int x, int y) {
        m_ImgMouseMove(x, y);
    };

    // The frame strips around the stage, each a panel with the frame sheet stretched on it.
    auto strip = [this](const char* panel, const char* image, int x, int y, int w, int h,
                        TBcImage*& img) {
        TBcPanel* p = AddPanel(this, panel, x, y, w, h);
        img = ui::Add<TBcImage>(p, image, 0, 0, w, h);
        img->BcReader().SetBmpContainer(m_FrameSheet.get());
        img->BcDrawer().SetDrawStyle(chdsStretch);
        return p;
    };
    // Left strip, right strip (after the stage) and bottom strip (under the stage, as wide as the
    // client area).
    BcPanel1 = strip("BcPanel1", "Image1", 0, kMenuHeight, kStripWidth, kStageHeight, Image1);
    BcPanel2 = strip("BcPanel2", "Image2", kStripWidth + kStageWidth, kMenuHeight, kStripWidth,
                     kStageHeight, Image2);
    BcPanel3 = strip("BcPanel3", "Image3", 0, kMenuHeight + kStageHeight, kClientWidth, kStripWidth,
                     Image3);

    // The developer's controls.
    constexpr int x = kDebugLeft;
    m_CbxDbg = ui::Add<ui::CheckBox>(this, "m_CbxDbg", "Debug Mode", x, 8, 120, 18);
    m_BtnNxt = ui::Add<ui::Button>(this, "m_BtnNxt", "Next Step", x, 30, 100, 24);
    m_BtnNxt->OnClick = [this](ui::Control&) { m_BtnNxtClick(); };
    m_LblCommand = ui::Add<ui::Label>(this, "m_LblCommand", "Command", x, 60, 200, 16);
    m_EdtFlgName = ui::Add<ui::Edit>(this, "m_EdtFlgName", x, 84, 140, 20);
    Button1 = ui::Add<ui::Button>(this, "Button1", "Search", x + 146, 84, 60, 20);
    Button1->OnClick = [this](ui::Control&) { m_BtnSerchClick(); };
    m_BtnFileLoad = ui::Add<ui::Button>(this, "m_BtnFileLoad", "FlagFile", x, 110, 80, 22);
    m_BtnFileLoad->OnClick = [this](ui::Control&) { m_BtnFileLoadClick(); };
    m_CbxFlgState = ui::Add<ui::CheckBox>(this, "m_CbxFlgState", "Flag Status", x, 138, 110, 18);
    m_BtnFlgSet = ui::Add<ui::Button>(this, "m_BtnFlgSet", "Set", x + 116, 136, 50, 22);
    m_BtnFlgSet->OnClick = [this](ui::Control&) { m_BtnFlgSetClick(); };
    m_RgpFlag = ui::Add<ui::RadioGroup>(this, "m_RgpFlag", "flag", x, 164, 200, 40);
    // The schedule list is rebuilt from the countdown timers on each drop-down, through
    // m_CmbScheduleDropDown.
    auto* schedule = ui::Add<TScheduleCombo>(this, "m_CmbSchedule", x, 210, 200, 20);
    schedule->OnDropDown = [this] { m_CmbScheduleDropDown(); };
    m_CmbSchedule = schedule;
    SpeedButton1 = ui::Add<ui::SpeedButton>(this, "SpeedButton1", "bmp", x, 236, 50, 22);
    SpeedButton1->OnClick = [this](ui::Control&) { SpeedButton1Click(); };
    m_Memo = ui::Add<ui::Memo>(this, "m_Memo", x, 264, 200, 200);
    // The memo only displays the loaded flag-name file.
    m_Memo->ReadOnly = true;
    m_PnlAvi = ui::Add<ui::Panel>(this, "m_PnlAvi", x, 470, 40, 30);
    m_PnlAvi->Hide();
    // The flag file dialog offers header files, whose text FlagNumberFromText searches for names.
    m_OpnDialog.Filter = "*.h";
    m_OpnDialog.Title = "FlagFile";
}

void TEventServerDbg::ConnectWindows() {
    // The shop and map forms are shown and hidden as they are; a test may put its own
    // calls in first.
    TEventServerHooks& h = EventServerHooks;
    // Each hook is set only when still empty, so a handler installed before this call is kept.
    if (!h.ShopVisible) h.ShopVisible = [] { return ShopForm && ShopForm->Visible(); };
    if (!h.ShowShop)
        h.ShowShop = [](bool show) {
            if (ShopForm) ShopForm->SetVisible(show);
        };
    if (!h.MapVisible) h.MapVisible = [] { return MapFm && MapFm->Visible(); };
    if (!h.ShowMap)
        h.ShowMap = [](bool show) {
            if (MapFm) MapFm->SetVisible(show);
        };
    // The shop asks for the stage through this hook; it does nothing before EventServerDbg exists.
    if (!g_ShopHooks.ShowStage)
        g_ShopHooks.ShowStage = [](bool show) {
            if (!EventServerDbg) return;
            if (show)
                EventServerDbg->ShowStage();
            else
                EventServerDbg->HideStage();
        };
    // The controller settles the orders at 19:00 and opens their list through these.
    if (!g_GameFlowHooks.SettleOrders)
        g_GameFlowHooks.SettleOrders = [] {
            if (EventServerDbg) EventServerDbg->SettleOrders();
        };
    if (!g_GameFlowHooks.SettleOrdersDue)
        g_GameFlowHooks.SettleOrdersDue = [](int day) {
            if (EventServerDbg) EventServerDbg->SettleOrders(day);
        };
    if (!g_GameFlowHooks.ShowOrderList)
        g_GameFlowHooks.ShowOrderList = [] {
            if (EventServerDbg) EventServerDbg->ShowOrderList();
        };
}

// Chooses between two layouts by the screen height: a height other than ui::kScreenHeight gives
// window mode with menu bar and strips; the standard height gives full-screen mode with the stage
// at 0, 0 and no bar.
void TEventServerDbg::LayoutStage(bool centre) {
    SetClientWidth(kClientWidth);
    SetClientHeight(kStageHeight);
    m_PnlMenu->SetBounds(0, 0, kClientWidth, kMenuHeight);
    m_Img->SetBounds(BcPanel1->Width(), m_Img->Top(), kStageWidth, kStageHeight);
    // Settling must come before m_Work and m_Src are resized, so owed dissolve steps are drawn
    // onto the work at its old contents.
    m_Img->Settle();  // a dissolve's owed steps are drawn on the work as it was
    m_Work.SetSize(kStageWidth, kStageHeight);
    m_Src.SetSize(kStageWidth, kStageHeight);
    // Without an application object, the standard screen size is assumed, which leads to the
    // full-screen layout.
    int screenW = ui::kScreenWidth, screenH = ui::kScreenHeight;
    if (ui::HaveApp()) {
        screenW = ui::App().GetScreen().Width();
        screenH = ui::App().GetScreen().Height();
    }
    if (screenH != ui::kScreenHeight) {
        // Client height in window mode: the bottom strip plus menu bar, stage and strip body.
        SetClientHeight(BcPanel3->Height() + kWindowBodyHeight);
        m_PnlMenu->Show();
        m_Img->SetTop(kMenuHeight);
        // The menu bar drags the stage: a drag keeps it on the screen.
        const ui::Point o = ClientOrigin();
        // ClientOrigin less the form's Left and Top gives the client area's offset inside the
        // window frame, so the drag strip covers exactly the menu bar in window coordinates.
        SetDragStrip(ui::Bounds(o.x - Left(), o.y - Top(), kClientWidth, kMenuHeight));
        if (centre) {
            // Centring halves the free space on each axis; the strips are shown only on this path,
            // so an uncentred window layout keeps whatever visibility they had.
            SetBounds((screenW - Width()) / 2, (screenH - Height()) / 2, Width(), Height());
            BcPanel1->Show();
            BcPanel2->Show();
            BcPanel3->Show();
        }
    } else {
        m_PnlMenu->Hide();
        SetDragStrip(ui::Rect{});
        m_Img->SetBounds(0, 0, kStageWidth, kStageHeight);
        // In full-screen mode the form is moved to the screen's top-left corner, keeping its size.
        SetBounds(0, 0, Width(), Height());
        // The strips would stand over the stage's left edge: hidden on a full screen
        // whether or not the form is centred.
        BcPanel1->Hide();
        BcPanel2->Hide();
        BcPanel3->Hide();
    }
    // In both modes the bottom strip is placed directly below the stage image.
    BcPanel3->SetTop(m_Img->Top() + m_Img->Height());
}

void TEventServerDbg::MakeBrushes() {
    // Each of the kBrushCount patterns is loaded and paired with its inverse at the same index.
    for (int k = 0; k < kBrushCount; ++k) {
        m_Brush[k] = LoadBrushPattern(k);
        m_BrushInv[k] = InverseBrushPattern(m_Brush[k]);
    }
    // An 8 by 8 bitmap filled black for the solid black brush.
    m_BrushBlack = ui::Bitmap(8, 8);
    m_BrushBlack.GetCanvas().Brush.Color = ui::clBlack;
    m_BrushBlack.GetCanvas().FillRect(ui::Rect{0, 0, 8, 8});
    m_BrushWhite = ui::Bitmap(8, 8);
}

void TEventServerDbg::SetMenuButtonsEnabled(bool on) {
    m_BtnStatus->SetEnabled(on);
    m_BtnNote->SetEnabled(on);
    m_BtnOpt->SetEnabled(on);
}

// --- The event frame ---

void TEventServerDbg::EventBegin() {
    // Steps 1-4 also open a voiced event, before its voice pack is looked for.
    SetMenuButtonsEnabled(false);
    // Both hidden flags are reset, so ShowClockAndCalendarAgain at the end only restores what this
    // event itself hides.
    m_ClockHidden = 0;
    m_CalendarHidden = 0;
    Call(EventServerHooks.AlignForms);
    SetReady(false);
    // A pending NPC meeting is recorded before the event runs.
    if (NpcMetPending) MarkNpcMet();
    const PlaceId place = CurrentPlace();
    // In these two rooms the place is set again, with the flag true, as the event opens.
    if (place == place::FloraeRoom || place == place::RivalShopInside) SetPlace(place, true);
    Call(EventServerHooks.ClearCheckMemo);
    // While m_InEvent is 1, shop redraws are switched off and any condition override is cleared; a
    // stage not yet visible gets its transition turned on for when it is shown.
    m_InEvent = 1;
    ShopRedrawOn = 0;
    ConditionOverride = 0;
    if (!Visible()) m_TransitionOn = 1;
    ui::Record("event", "begin");
}

void TEventServerDbg::EventBeginVoice(int v) {
    // The path is cleared first, so an event whose number does not start a pack runs with no voice
    // pack.
    m_VoicePackPath.clear();
    // Only the first number of a pack names it.
    for (int p = 0; p < kVoicePackCount; ++p) {
        // Only an exact match with a pack's start number selects it. If v equals
        // VoicePackStarts[2], pack 2's name is looked up and the search stops; any other v leaves
        // the path empty.
        if (VoicePackStarts[p] != v) continue;
        m_VoicePackPath = FindVoicePack(VoicePackNames[p]);
        ui::Record("voicepack",
                   std::string(VoicePackNames[p]) + (m_VoicePackPath.empty() ? " missing" : ""));
        break;
    }
    EventBegin();
}

// Looks for the pack under the game folder's wave\Intm first, then on the disc folder; an empty
// name or a pack found in neither place gives an empty path.
std::string TEventServerDbg::FindVoicePack(const std::string& name) {
    if (name.empty()) return {};
    const std::string local = "wave\\Intm\\" + name + ".pak";
    if (ui::FileExists(local)) return ui::FindPath(local);
    if (!DiscFolder.empty()) {
        std::string disc = DiscFolder;
        // A separator is added only when missing: a DiscFolder of "disc" becomes
        // "disc/qdv/wave/intm/NAME.pak", and one of "disc/" gets no second slash.
        if (disc.back() != '/' && disc.back() != '\\') disc += '/';
        disc += "qdv/wave/intm/" + name + ".pak";
        if (ui::FileExists(disc)) return ui::FindPath(disc);
    }
    return {};
}

void TEventServerDbg::ShowClockAndCalendarAgain() {
    // Clock and calendar are shown again only when flagged as hidden since EventBegin.
    if (m_ClockHidden) Call(EventServerHooks.ShowClock, true);
    if (m_CalendarHidden) Call(EventServerHooks.ShowCalendar, true);
}

void TEventServerDbg::EndActor4() { ShowActor4AfterEvent(); }

void TEventServerDbg::EventEnd() {
    // The voice pack was opened where it lies: nothing to remove.
    MessageFace(0);
    m_Face = 0;
    BlankMessage();
    // In a shop room the stage gives way to the shop form.
    if (IsShopRoom(CurrentPlace())) {
        HideStage();
        Call(EventServerHooks.ShowShop, true);
    }
    SetReady(true);
    // The place's music is started again here; EventEndStopMusic never does this.
    PlayPlaceMusic();
    ShowClockAndCalendarAgain();
    SetMenuButtonsEnabled(true);
    EndActor4();
    m_InEvent = 0;
    const PlaceId place = CurrentPlace();
    // The mixing room and home rooms are left after an event: the place becomes the shop's inside.
    if (GameFlow && (place == place::MixingRoom || place == place::HomeRooms))
        GameFlow->Place = place::ShopInside;
    ui::Record("event", "end");
}

// Ends an event by mode: kBackToMapMode first brings the map back, any mode of 0 or more ends as
// EventEnd does without restarting music, and a negative mode stops the music and hides both the
// stage and the shop.
void TEventServerDbg::EventEndStopMusic(int mode) {
    BlankMessage();
    if (mode == kBackToMapMode) {
        Call(EventServerHooks.AlignForms);
        Call(EventServerHooks.ShowMap, true);
        HideStage();
    }
    MessageFace(0);
    m_Face = 0;
    BlankMessage();
    if (IsShopRoom(CurrentPlace())) {
        HideStage();
        Call(EventServerHooks.ShowShop, true);
    }
    if (mode >= 0) {
        SetReady(true);
        ShowClockAndCalendarAgain();
        SetMenuButtonsEnabled(true);
        EndActor4();
        m_InEvent = 0;
    } else {
        StopMusic();
        SetReady(true);
        EndActor4();
        m_InEvent = 0;
        HideStage();
        Call(EventServerHooks.ShowShop, false);
    }
    const PlaceId place = CurrentPlace();
    if (GameFlow && (place == place::MixingRoom || place == place::HomeRooms))
        GameFlow->Place = place::ShopInside;
    ui::Record("event", "end " + std::to_string(mode));
}

// --- Stage controls ---

void TEventServerDbg::m_ImgClick() {
    // The click is stored in m_Clicked for code waiting on it, and a hidden message window is
    // brought back.
    m_Clicked = 1;
    if (DbTxtForm2 && !DbTxtForm2->Visible()) DbTxtForm2->Show();
    Call(EventServerHooks.ClearPrologueSkip);
}

void TEventServerDbg::m_ImgMouseMove(int x, int y) {
    (void)x;
    // With the standard screen height (full screen), the bar appears only while the pointer is
    // over its top strip; otherwise the bar stays shown and the stage stays below it.
    const int screenH = ui::HaveApp() ? ui::App().GetScreen().Height() : ui::kScreenHeight;
    if (screenH == ui::kScreenHeight) {
        m_PnlMenu->SetVisible(y < kMenuHeight);
    } else {
        m_PnlMenu->Show();
        m_Img->SetTop(kMenuHeight);
    }
}

void TEventServerDbg::m_PnlMenuMouseDown(ui::MouseButton button) {
    // Only a left press drags, and only when the screen is wider than the standard width; at the
    // standard width the stage fills the screen and cannot move.
    if (button != ui::MouseButton::mbLeft) return;
    const int screenW = ui::HaveApp() ? ui::App().GetScreen().Width() : ui::kScreenWidth;
    if (screenW <= ui::kScreenWidth) return;
    // Mouse capture is released so the window drag can take over; m_Dragging is 1 only while
    // DragMove runs.
    ui::ReleaseCapture();
    m_Dragging = 1;
    DragMove();
    m_Dragging = 0;
}

void TEventServerDbg::m_BtnStatusClick() {
    // The menu buttons are disabled while the status panel is open, so it cannot be opened twice,
    // and the message window is hidden behind it.
    SetMenuButtonsEnabled(false);
    ShowMessageWindow(false);
    Call(EventServerHooks.ShopStatusPanel);
    ShowMessageWindow(true);
    SetMenuButtonsEnabled(true);
}

void TEventServerDbg::m_BtnNoteClick() {
    SetMenuButtonsEnabled(false);
    Call(EventServerHooks.OpenNotebook);
    SetMenuButtonsEnabled(true);
}

void TEventServerDbg::m_BtnOptClick() {
    SetMenuButtonsEnabled(false);
    ShowMessageWindow(false);
    // Forms are aligned before the options open; buttons and message window come back after the
    // call returns.
    Call(EventServerHooks.AlignForms);
    Call(EventServerHooks.OpenOptions);
    ShowMessageWindow(true);
    SetMenuButtonsEnabled(true);
}

void TEventServerDbg::m_BtnMenu0Click() { ShowOrderList(); }

// --- Developer controls ---

void TEventServerDbg::m_BtnFileLoadClick() {
    // Names are cleared before the dialog, so a cancelled dialog or a failed read leaves no names
    // to search.
    m_FlagNames.clear();
    if (!m_OpnDialog.Execute()) return;
    std::vector<std::uint8_t> bytes;
    if (!ui::ReadFile(m_OpnDialog.FileName, bytes)) return;
    // The file's bytes are kept unchanged as the text searched by FlagNumberFromText.
    m_FlagNames.assign(bytes.begin(), bytes.end());
    m_Memo->SetText(m_FlagNames);
}

// A text starting with a digit is read as the number itself ("42x" gives 42). Otherwise the name
// is found as a whole word and the first number after it is returned: in "FLG_A 12\nFLG_B 7",
// "FLG_B" gives 7. Gives -1 when nothing matches.
int FlagNumberFromText(const std::string& text, const std::string& names) {
    auto digitsAt = [](const std::string& s, std::size_t at) {
        long n = 0;
        std::size_t i = at;
        // Digits stop being read once the value reaches 100000, so at most six digits are taken;
        // no digit at the start gives -1.
        for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])) && n < 100000; ++i)
            n = n * 10 + (s[i] - '0');
        return i == at ? -1 : static_cast<int>(n);
    };
    if (text.empty()) return -1;
    if (std::isdigit(static_cast<unsigned char>(text[0]))) return digitsAt(text, 0);
    // The name as a word: a blank before and after it.
    const auto blank = [](char c) { return static_cast<unsigned char>(c) < 33; };
    std::size_t at = 0;
    for (;;) {
        at = names.find(text, at);
        if (at == std::string::npos) return -1;
        const std::size_t end = at + text.size();
        // Both neighbours must be characters below 33, so a name at the very start or end of the
        // names text never matches; a match inside a longer word is skipped by moving one
        // character on.
        if (at > 0 && blank(names[at - 1]) && end < names.size() && blank(names[end])) break;
        ++at;
    }
    // The first run of digits after a character below 33.
    for (std::size_t i = at + text.size(); i + 1 < names.size(); ++i)
        if (blank(names[i]) && std::isdigit(static_cast<unsigned char>(names[i + 1])))
            return digitsAt(names, i + 1);
    return -1;
}

void TEventServerDbg::m_BtnSerchClick() {
    const int n = FlagNumberFromText(m_EdtFlgName->Text(), m_FlagNames);
    // An unmatched name changes neither the label, the checkbox nor the chosen flag.
    if (n < 0) return;
    m_LblCommand->SetCaption("Flag:" + std::to_string(n));
    const FlagId flag = FlagId::FromNumber(n);  // the developer's text names it bare
    m_CbxFlgState->SetChecked(TestFlg(flag));
    m_ChosenFlag = flag;
}

// Writes the checkbox state to the flag last chosen by Search.
void TEventServerDbg::m_BtnFlgSetClick() { SetFlg(m_ChosenFlag, m_CbxFlgState->Checked()); }

void TEventServerDbg::m_CmbScheduleDropDown() {
    m_CmbSchedule->Items.clear();
    // Each timer is listed as "flag to clear,days left,flag to set" by the flags' numbers.
    for (const CountdownTimer& t : CountdownTimers)
        m_CmbSchedule->Items.push_back(std::to_string(t.FlagToClear.Number()) + "," +
                                       std::to_string(t.DaysLeft) + "," +
                                       std::to_string(t.FlagToSet.Number()));
}

void TEventServerDbg::SpeedButton1Click() {
    // Each bitmap is written to the named file in the working folder; a file that cannot be opened
    // is skipped without notice.
    auto save = [](const ui::Bitmap& b, const char* path) {
        const std::vector<std::uint8_t> bytes = b.SaveToMemory();
        if (std::FILE* f = std::fopen(path, "wb")) {
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
    };
    m_Img->Settle();  // the work with every step of a dissolve drawn
    save(m_Src, "src.bmp");
    save(m_Work, "work.bmp");
}
