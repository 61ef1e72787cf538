/*
 * Holds the shared state and helpers behind the shop's game dialogs: one remembered place per
 * dialog record, the form variables of the open dialogs, and the hooks through which the shop
 * window is reached. PlaceGameWindow puts a dialog at its saved place, or centres it on the shop
 * window (or the screen), keeps its caption strip reachable and turns the shop's menus off. The
 * standard close saves the place, releases the form, clears its variable and then calls
 * EnableShopMenus, which restores the menus only once all fifteen listed form variables are empty
 * and the shop scene is idle. TGameDialog builds the common frame: the background image, the close
 * button, and dragging by the caption strip or by chosen controls.
 */
#include "shop/GameDialog.h"

#include <algorithm>
#include <span>

#include "core/Hooks.h"
#include "platform/Font.h"
#include "platform/Transcript.h"
#include "resources/Resources.h"
#include "shop/Mixing.h"
#include "shop/ShopSkin.h"
#include "town/Srcdbtxtform21.h"

// Indexed by the WindowPositionIndex records. As a global it starts zeroed, so every record starts
// unplaced.
WindowPosition WindowPositions[kWindowPositionCount];

// Each stays null while its dialog is closed; AnyDialogOpen reads all of them to decide whether
// the shop menus may come back.
TItemMixListForm* ItemMixListForm = nullptr;
TItemMixForm* ItemMixForm = nullptr;
TExhibitionForm* ExhibitionForm = nullptr;
TExhibitionListForm* ExhibitionListForm = nullptr;
TExhibitionConfirmForm* ExhibitionConfirmForm = nullptr;
TItemListForm* ItemListForm = nullptr;
TItemDetails0Form* ItemDetails0Form = nullptr;
TItemDetails1Form* ItemDetails1Form = nullptr;
TSalesListForm* SalesListForm = nullptr;
TStatusForm* StatusForm = nullptr;
TBookForm* BookForm = nullptr;
TNoteForm* NoteForm = nullptr;
TSalesForm* SalesForm = nullptr;
TGraphForm* GraphForm = nullptr;
TSystemMForm* SystemMForm = nullptr;

// A function-local static, so the hooks exist whenever they are first asked for; every member is
// empty until something assigns it.
ShopWindowHooks& DialogHooks() {
    static ShopWindowHooks hooks;
    return hooks;
}

namespace {

// nullptr is the fallback handed to Answer for when the shopForm hook gives nothing.
ui::Form* ShopWindow() { return Answer(DialogHooks().shopForm, nullptr); }

// Starts from the ui screen constants and uses the real screen size only when an application
// object exists.
void ScreenSize(int& w, int& h) {
    w = ui::kScreenWidth;
    h = ui::kScreenHeight;
    if (ui::HaveApp()) {
        w = ui::App().GetScreen().Width();
        h = ui::App().GetScreen().Height();
    }
}

// EnableShopMenus refuses to turn the menus back on while this is true.
bool AnyDialogOpen() {
    return ItemMixListForm || ItemMixForm || ExhibitionForm || ExhibitionListForm ||
           ExhibitionConfirmForm || ItemListForm || ItemDetails0Form || ItemDetails1Form ||
           SalesListForm || StatusForm || BookForm || NoteForm || SalesForm || GraphForm ||
           SystemMForm;
}

}  // namespace

void PlaceGameWindow(ui::Form& form, int record, const ui::Rect& strip) {
    // An out-of-range record places nothing and leaves the shop menus as they were.
    if (record < 0 || record >= kWindowPositionCount) return;
    WindowPosition& p = WindowPositions[record];
    int left = 0, top = 0;
    if (p.placed) {
        left = p.left;
        top = p.top;
    } else {
        if (ui::Form* shop = ShopWindow()) {
            // Centred on the shop window: a shop at left 100 and 640 wide with a form 300 wide
            // gives left 100 + (640 - 300) / 2 = 270.
            left = shop->Left() + (shop->Width() - form.Width()) / 2;
            top = shop->Top() + (shop->Height() - form.Height()) / 2;
        } else {
            // Without a shop window (a dialog of the title, or alone in a test): centred on
            // the screen.
            int sw = 0, sh = 0;
            ScreenSize(sw, sh);
            left = (sw - form.Width()) / 2;
            top = (sh - form.Height()) / 2;
        }
    }
    // A place left on a larger screen, or the centre of a shop window dragged mostly
    // off the screen, would leave the caption strip out of reach.
    const ui::Rect s = !strip.IsEmpty()              ? strip
                       : !form.DragStrip().IsEmpty() ? form.DragStrip()
                                                     : ui::Rect{0, 0, form.Width(), 34};
    // The point that ui::StripOnScreen returns for the chosen corner and strip becomes the final
    // place, both for the record and for SetBounds.
    const ui::Point at = ui::StripOnScreen(ui::Point{left, top}, s);
    if (!p.placed) {
        // Remembered at once too, so a dialog that goes without its close button
        // still comes back here.
        p.placed = 1;
        p.left = at.x;
        p.top = at.y;
    }
    // Only the position changes; the form keeps its own width and height.
    form.SetBounds(at.x, at.y, form.Width(), form.Height());
    // Every placement switches the shop menus off; the dialog's close is what asks for them back.
    DisableShopMenus();
}

void SaveWindowPosition(const ui::Form& form, int record) {
    if (record < 0 || record >= kWindowPositionCount) return;
    WindowPositions[record].left = form.Left();
    WindowPositions[record].top = form.Top();
}

// Clearing placed makes each dialog's next PlaceGameWindow centre it again; the saved left and top
// stay but are ignored.
void ResetWindowPositions() {
    for (WindowPosition& p : WindowPositions) p.placed = 0;
    ui::Form* message = Answer(DialogHooks().messageWindow, DbTxtForm2);
    ui::Form* shop = ShopWindow();
    if (message && shop) {
        // Centred across the shop window with its bottom 4 px above the shop's bottom edge: shop
        // top 50 and height 480 with a message 100 high gives top 50 + 480 - 4 - 100 = 426.
        message->SetBounds(shop->Left() + (shop->Width() - message->Width()) / 2,
                           shop->Top() + shop->Height() - 4 - message->Height(), message->Width(),
                           message->Height());
    }
}

void DisableShopMenus() {
    ShopWindowHooks& h = DialogHooks();
    // Turns the buttons, the AutoPopup and the scene clicks off together.
    Call(h.setShopMenus, false, false, false);
}

void EnableShopMenus() {
    // Menus return only when the scene is idle, no dialog form variable is set and the option
    // window is not shown.
    if (!IsShopSceneIdle() || AnyDialogOpen()) return;
    ShopWindowHooks& h = DialogHooks();
    if (Ask(h.optionShown)) return;
    // AutoPopup comes back only when no mix hours remain; the buttons and the scene clicks come
    // back in any case.
    Call(h.setShopMenus, true, MixHoursLeft() <= 0, true);
}

bool IsShopSceneIdle() {
    ui::Form* shop = ShopWindow();
    if (!shop || !shop->Visible()) return false;
    ShopWindowHooks& h = DialogHooks();
    // An unset roomAndTitleHidden hook counts as hidden, so the shop window's visibility alone
    // decides.
    return !h.roomAndTitleHidden || h.roomAndTitleHidden();
}

// ---- TGameDialog

TGameDialog::TGameDialog(int width, int height, int record, const ui::Rect& strip)
    : record_(record), strip_(strip) {
    SetBorderStyle(ui::BorderStyle::bsNone);
    SetFormStyle(ui::FormStyle::fsStayOnTop);
    ui::Font font;
    font.Name = ui::kFaceMing;
    font.Height = -12;
    SetFont(font);
    SetBounds(0, 0, width, height);
    SetDragStrip(strip);
    // Image1 covers the whole window, so the form does not erase its background.
    EraseBackground = false;
    Image1 = ui::Add<ui::Image>(this, "Image1", 0, 0, width, height);
    Image1->OnMouseDown = [this](ui::Control&, ui::MouseButton b, ui::ShiftState, int x, int y) {
        Image1MouseDown(b, x, y);
    };
    // Places the 75 x 23 button so that its right and bottom edges sit 8 px inside the window:
    // width - 83 + 75 = width - 8.
    CloseButton =
        MakeSheetButton(ShopSheets().ChBtClose, width - 83, height - 31, 75, 23, "CloseButton");
    CloseButton->OnClick = [this](ui::Control&) { CloseButtonClick(); };
}

TGameDialog::~TGameDialog() = default;

// Walks ui::Forms in its order and raises each visible TGameDialog, so the last one raised ends up
// on top.
void RaiseGameDialogs() {
    for (ui::Form* f : ui::Forms())
        if (auto* dialog = dynamic_cast<TGameDialog*>(f); dialog && dialog->Visible())
            dialog->BringToFront();
}

void TGameDialog::CloseButtonClick() {
    // Saved before hiding so the place recorded is where the dialog stood.
    SaveWindowPosition(*this, record_);
    Hide();
    Release();
    // Cleared before EnableShopMenus, because AnyDialogOpen would otherwise still see this dialog
    // and keep the menus off.
    ClearFormVariable();
    EnableShopMenus();
}

void TGameDialog::StartDrag() {
    // Dragging is 1 only while DragMove runs; the mouse capture is released first so the form can
    // take over the drag.
    Dragging = 1;
    ui::ReleaseCapture();
    DragMove();
    Dragging = 0;
}

void TGameDialog::Image1MouseDown(ui::MouseButton button, int x, int y) {
    // Only the left button drags, and only inside strip_; Image1 sits at 0,0, so its coordinates
    // are the form's.
    if (button == ui::MouseButton::mbLeft && strip_.Contains(x, y)) StartDrag();
}

void TGameDialog::DragByControl(ui::MouseButton button) {
    if (button == ui::MouseButton::mbLeft) StartDrag();
}

bool TGameDialog::LoadBackground(const char* resourceName) {
    return LoadPicture(*Image1, resourceName);
}

bool TGameDialog::LoadPicture(ui::Image& image, const char* resourceName) {
    const res::Resource* r = res::FindResource(resourceName);
    ui::Bitmap picture;
    // A missing resource or undecodable data leaves the image's old picture in place and records
    // an error line.
    if (!r || !picture.LoadFromMemory(std::span<const std::uint8_t>(r->data, r->size))) {
        ui::Record("error", std::string("dialog picture missing: ") + resourceName);
        return false;
    }
    image.SetPicture(std::move(picture));
    return true;
}

void TGameDialog::MakeItemNameAndIcon(ui::Image*& name, ui::Image*& icon, int nameX, int nameY,
                                      int iconX, int iconY, int nameWidth) {
    name = ui::Add<ui::Image>(this, "ItemName", nameX, nameY, nameWidth, 24);
    name->OnMouseDown = [this](ui::Control&, ui::MouseButton b, ui::ShiftState, int, int) {
        DragByControl(b);
    };
    icon = ui::Add<ui::Image>(this, "ItemIcon", iconX, iconY, 64, 64);
}

TCHBcSpeedButton* TGameDialog::MakeSheetButton(TCHBmpContainer& sheet, int x, int y, int w, int h,
                                               const char* name) {
    auto* b = ui::Add<TCHBcSpeedButton>(this, name, x, y, w, h);
    b->Glyph().SetBmpContainer(&sheet);
    // A sheet holds one cell as wide as the button per state: three (up, disabled,
    // down) or four (and held down, for grouped buttons).
    const int cells = w > 0 ? sheet.GetBitmap().Width() / w : 0;
    // A count outside 1..6, or a sheet width that is not a whole multiple of w, leaves the
    // button's glyph count as it was.
    if (cells >= 1 && cells <= 6 && cells * w == sheet.GetBitmap().Width()) b->SetNumGlyphs(cells);
    return b;
}

TCHBcSpeedButton* TGameDialog::MakeStripButton(TCHBmpContainer& sheet, int x, int y, int w, int h,
                                               const char* name, int stripTop) {
    TCHBcSpeedButton* b = MakeSheetButton(sheet, x, y, w, h, name);
    // Forces two glyphs and clips the source to the row at stripTop, two cells wide: w = 40, h =
    // 20, stripTop = 60 gives the source rectangle 0,60 to 80,80.
    b->SetNumGlyphs(2);
    b->Glyph().SetSrcLeft(0);
    b->Glyph().SetSrcTop(stripTop);
    b->Glyph().SetSrcRight(2 * w);
    b->Glyph().SetSrcBottom(stripTop + h);
    return b;
}

ui::Image* TGameDialog::MakeDragTag(int x, int y, int w, int h, const char* resourceName) {
    auto* tag = ui::Add<ui::Image>(this, "ImageTag", x, y, w, h);
    ui::Bitmap picture;
    // Unlike LoadPicture, a missing picture records nothing; the tag stays empty but still drags.
    if (const res::Resource* r = res::FindResource(resourceName))
        if (picture.LoadFromMemory(std::span<const std::uint8_t>(r->data, r->size)))
            tag->SetPicture(std::move(picture));
    tag->OnMouseDown = [this](ui::Control&, ui::MouseButton b, ui::ShiftState, int, int) {
        DragByControl(b);
    };
    return tag;
}

ui::Label* TGameDialog::MakeLabel(int x, int y, const char* name) {
    auto* l = ui::Add<ui::Label>(this, name, x, y);
    l->SetTransparent(true);
    return l;
}

ui::Label* TGameDialog::MakeFixedLabel(int x, int y, int w, const char* name) {
    ui::Label* l = MakeLabel(x, y, name);
    l->SetAutoSize(false);
    // The height is fixed at 14 px whatever the text.
    l->SetBounds(x, y, w, 14);
    return l;
}
