/*
 * Runs the dialogs that put goods on one of the ten exhibition slots or take them off. The slot
 * dialog, opened by OpenExhibition, shows the slot's item and its counts. Its exhibition button
 * opens the goods list and hides the slot dialog. A row click in the list opens the confirm dialog
 * and hides the list. Confirming sets the slot's item and closes all three dialogs, while
 * cancelling restores the reserve and shows the list again. The globals ExhibitionForm,
 * ExhibitionListForm and ExhibitionConfirmForm hold the open dialogs and keep each to one
 * instance; each destructor clears its global only if it still points to that dialog.
 */
#include "shop/Exhibition.h"

#include <cstdio>
#include <cstring>

#include "platform/Transcript.h"
#include "shop/Catalog.h"
#include "shop/GameState.h"
#include "shop/Goods.h"
#include "shop/ItemPainters.h"
#include "shop/Itemlist.h"
#include "shop/Itemmixlist.h"
#include "shop/ShopSkin.h"

namespace {

// The goods list has the mixing list's columns (name, attribute, price, available,
// reserve, total, exhibition): the item list's without the G and M marks, closed up.
const ItemListHeading kListHeadings[7] = {ItemListHeading::kName,      ItemListHeading::kAttribute,
                                          ItemListHeading::kPrice,     ItemListHeading::kAvailable,
                                          ItemListHeading::kReserve,   ItemListHeading::kTotal,
                                          ItemListHeading::kExhibition};

// Turns off auto-size so the label keeps the given width, and fixes it to one 14-pixel line with
// the given alignment.
ui::Label* Cell(ui::Label* l, int x, int y, int w, ui::Alignment a) {
    l->SetAutoSize(false);
    l->SetBounds(x, y, w, 14);
    l->SetAlignment(a);
    return l;
}

// Stores the dialog's position under its record, then hides and releases it. A null dialog is
// skipped, which happens for the slot dialog when the list was opened by OpenExhibitionList.
void CloseDialog(TGameDialog* d, int record) {
    if (!d) return;
    SaveWindowPosition(*d, record);
    d->Hide();
    d->Release();
}

}  // namespace

// ============================================================================ slot dialogs

TExhibitionSlotDialog::TExhibitionSlotDialog(int record, const char* background)
    : TGameDialog(384, 157, record, CaptionStrip(8, 371, 8, 34)) {
    LoadBackground(background);
    MakeItemNameAndIcon(ItemName, ItemIcon, 108, 12, 16, 48);
    const auto right = ui::Alignment::taRightJustify;
    ExPrice = Cell(MakeLabel(95, 66, "ExPrice"), 95, 66, 90, ui::Alignment::taLeftJustify);
    Attribute00 = Cell(MakeLabel(188, 66, "Attribute00"), 188, 66, 30, ui::Alignment::taCenter);
    Price00 = Cell(MakeLabel(223, 66, "Price00"), 223, 66, 42, right);
    Stock00 = Cell(MakeLabel(270, 66, "Stock00"), 270, 66, 32, right);
    Reserve00 = Cell(MakeLabel(307, 66, "Reserve00"), 307, 66, 30, right);
    Total00 = Cell(MakeLabel(341, 66, "Total00"), 341, 66, 30, right);
    Infomation = Cell(MakeLabel(96, 88, "Infomation"), 96, 88, 170, ui::Alignment::taLeftJustify);
    TShopSkinSheets& sheets = ShopSheets();
    // Both dialogs get the reserve buttons here, but each subclass wires their clicks, because
    // only the slot dialog also refreshes the shelf.
    DownReserveButton = MakeSheetButton(sheets.ChBtLeft, 290, 91, 23, 23, "DownReserveButton");
    UpReserveButton = MakeSheetButton(sheets.ChBtRight, 318, 91, 23, 23, "UpReserveButton");
}

// Remembers the slot and item that the reserve buttons and the confirm step act on later, then
// fills every cell from the item and shows the dialog.
void TExhibitionSlotDialog::PaintSlot(int slot, ItemId item) {
    Slot = slot;
    Item = item;
    Place();
    ShowItemNamePicture(*ItemName, item);
    ShowItemIcon(*ItemIcon, item);
    ShowItemAttribute(*Attribute00, item);
    ShowItemPrice(*Price00, item);
    ShowItemAvailable(*Stock00, item);
    ShowItemReserve(*Reserve00, item);
    ShowItemStock(*Total00, item);
    ShowSlotHeading(*ExPrice, *Infomation, slot, item);
    Show();
}

void TExhibitionSlotDialog::RedrawStock() {
    ShowItemAvailable(*Stock00, Item);
    ShowItemReserve(*Reserve00, Item);
}

TExhibitionForm::TExhibitionForm() : TExhibitionSlotDialog(kPosExhibition, "DlgExhibition.bmp") {
    Name = "ExhibitionForm";
    TShopSkinSheets& sheets = ShopSheets();
    ExhibitionButton = MakeSheetButton(sheets.ChBtExhibition, 138, 126, 75, 23, "ExhibitionButton");
    ExhibitionButton->OnClick = [this](ui::Control&) { ExhibitionButtonClick(); };
    PutAwayButton = MakeSheetButton(sheets.ChBtPutAway, 218, 126, 75, 23, "PutAwayButton");
    PutAwayButton->OnClick = [this](ui::Control&) { PutAwayButtonClick(); };
    CloseButton->SetBounds(301, 126, 75, 23);
    DownReserveButton->OnClick = [this](ui::Control&) { DownReserveButtonClick(); };
    UpReserveButton->OnClick = [this](ui::Control&) { UpReserveButtonClick(); };
}

TExhibitionForm::~TExhibitionForm() { ClearFormVariable(); }

void TExhibitionForm::ClearFormVariable() {
    if (ExhibitionForm == this) ExhibitionForm = nullptr;
}

void TExhibitionForm::DispExhibition(int slot) {
    PaintSlot(slot, SlotItem(slot));
    ui::Record("window", std::string("陳列 ") + kSlotNames[slot]);
}

void TExhibitionForm::ExhibitionButtonClick() {
    // Only one list exists at a time, so a second click while it is open does nothing.
    if (ExhibitionListForm) return;
    ExhibitionListForm = new TExhibitionListForm;
    ExhibitionListForm->DispExhibitionList(Slot);
    // The slot dialog lives on, hidden, until the choice is confirmed or cancelled.
    Hide();
}

void TExhibitionForm::PutAwayButtonClick() {
    // Ends through the base close directly, because this class's CloseButtonClick would only
    // refresh the slot again.
    SetSlotItem(Slot, kNoItem);
    RefreshShelfSlot(Slot);
    TGameDialog::CloseButtonClick();
}

void TExhibitionForm::CloseButtonClick() {
    RefreshShelfSlot(Slot);
    TGameDialog::CloseButtonClick();
}

// Called when the list closes. The reserve may have moved while the list was open, so available,
// reserve and total are redrawn for the item this dialog still holds.
void TExhibitionForm::ShowAgain() {
    RedrawStock();
    ShowItemStock(*Total00, Item);
    RefreshShelfSlot(Slot);
    Show();
}

void TExhibitionForm::DownReserveButtonClick() {
    DecreaseReserve(Item);
    RedrawStock();
    RefreshShelfSlot(Slot);
}

void TExhibitionForm::UpReserveButtonClick() {
    IncreaseReserve(Item);
    RedrawStock();
    RefreshShelfSlot(Slot);
}

TExhibitionConfirmForm::TExhibitionConfirmForm()
    : TExhibitionSlotDialog(kPosExhibitionConfirm, "DlgExhibitionConfirm.bmp") {
    Name = "ExhibitionConfirmForm";
    TShopSkinSheets& sheets = ShopSheets();
    DicodeButton = MakeSheetButton(sheets.ChBtDecide, 218, 126, 75, 23, "DicodeButton");
    DicodeButton->OnClick = [this](ui::Control&) { DicodeButtonClick(); };
    // The base close button becomes the cancel button, with the cancel glyph, placed in line with
    // the decide button.
    CloseButton->Glyph().SetBmpContainer(&sheets.ChBtCancel);
    CloseButton->SetBounds(301, 126, 75, 23);
    DownReserveButton->OnClick = [this](ui::Control&) { DownReserveButtonClick(); };
    UpReserveButton->OnClick = [this](ui::Control&) { UpReserveButtonClick(); };
}

TExhibitionConfirmForm::~TExhibitionConfirmForm() { ClearFormVariable(); }

void TExhibitionConfirmForm::ClearFormVariable() {
    if (ExhibitionConfirmForm == this) ExhibitionConfirmForm = nullptr;
}

void TExhibitionConfirmForm::DispExhibitionConfirm(int slot, ItemId item) {
    // Keeps the reserve as it was on opening, so that cancelling can undo any change made with the
    // reserve buttons.
    KeptReserve = ItemReserve(item);
    PaintSlot(slot, item);
}

void TExhibitionConfirmForm::DicodeButtonClick() {
    SetSlotItem(Slot, Item);
    RefreshShelfSlot(Slot);
    const char* name = ::ItemName(Item);
    ui::RecordBig5("exhibit", std::string(name, strnlen(name, 21)) + " " + std::to_string(Slot));
    // The open dialogs are copied into locals first, then each global is cleared by hand. This way
    // no global points to a released dialog, whether or not its destructor has run yet.
    TExhibitionListForm* list = ExhibitionListForm;
    TExhibitionForm* slotDialog = ExhibitionForm;
    CloseDialog(list, kPosExhibitionList);
    ExhibitionListForm = nullptr;
    CloseDialog(slotDialog, kPosExhibition);
    ExhibitionForm = nullptr;
    CloseDialog(this, kPosExhibitionConfirm);
    ClearFormVariable();
    EnableShopMenus();
}

void TExhibitionConfirmForm::CloseButtonClick() {
    SetItemReserve(Item, KeptReserve);
    SaveWindowPosition(*this, kPosExhibitionConfirm);
    Hide();
    Release();
    ClearFormVariable();
    // The list is redrawn before it shows again, because its rows reflect the reserve that was
    // just put back.
    if (ExhibitionListForm) {
        ExhibitionListForm->DrawPage();
        ExhibitionListForm->Show();
    }
}

// Unlike the slot dialog, this one refreshes no shelf slot: the list opens it only for goods that
// are not on a slot.
void TExhibitionConfirmForm::DownReserveButtonClick() {
    DecreaseReserve(Item);
    RedrawStock();
}

void TExhibitionConfirmForm::UpReserveButtonClick() {
    IncreaseReserve(Item);
    RedrawStock();
}

// ============================================================================ the list

TExhibitionListForm::TExhibitionListForm()
    : TPagedItemListDialog(kPosExhibitionList, "DlgExhibitionList.bmp", kListHeadings,
                           kItemMixListColumns, 7) {
    Name = "ExhibitionListForm";
    MakeHeadings();
    for (int r = 0; r < ItemListPageSize; ++r) MakeRow(r, Rows[static_cast<std::size_t>(r)]);
    MakePageButtons();
}

TExhibitionListForm::~TExhibitionListForm() { ClearFormVariable(); }

void TExhibitionListForm::ClearFormVariable() {
    if (ExhibitionListForm == this) ExhibitionListForm = nullptr;
}

void TExhibitionListForm::DispExhibitionList(int slot) {
    Slot = slot;
    ShowFirstPage(1);
    ui::Record("window", std::string("陳列商品 ") + kSlotNames[slot]);
}

void TExhibitionListForm::CloseButtonClick() {
    TPagedItemListDialog::CloseButtonClick();
    // Returns to the slot dialog when there is one; when the list was opened on its own, closing
    // it leaves nothing shown.
    if (ExhibitionForm) ExhibitionForm->ShowAgain();
}

void TExhibitionListForm::DrawRow(int r, ItemId item) {
    Row& row = Rows[static_cast<std::size_t>(r)];
    PaintRow(row, item);
    // Goods already on a slot are grey and cannot be chosen.
    const ui::TColor c = item != kNoItem && ItemSlot(item) >= 0 ? ui::clGray : ui::clBlack;
    for (ui::Label* l : {row.ItemName, row.Attribute, row.Price, row.Stock, row.Reserve, row.Total,
                         row.Exhibition})
        l->SetFontColor(c);
}

void TExhibitionListForm::RowClick(int r) {
    const ItemId item = ItemListRowItem(r);
    // Empty rows, goods already exhibited and a second confirm are ignored; otherwise the list
    // stays hidden until the confirm dialog closes.
    if (item == kNoItem || ItemSlot(item) >= 0 || ExhibitionConfirmForm) return;
    Hide();
    ExhibitionConfirmForm = new TExhibitionConfirmForm;
    ExhibitionConfirmForm->DispExhibitionConfirm(Slot, item);
}

void TExhibitionListForm::ReserveMoved(int r, ItemId item) {
    DrawRow(r, item);
    // A reserve change on exhibited goods also refreshes the shelf slot those goods sit on.
    if (ItemSlot(item) >= 0) RefreshShelfSlot(ItemSlot(item));
}

void OpenExhibition(int slot) {
    // Slots run from 0 to 9, which also keeps kSlotNames in range for the transcript line; an open
    // slot dialog blocks a second one.
    if (ExhibitionForm || slot < 0 || slot >= 10) return;
    ExhibitionForm = new TExhibitionForm;
    ExhibitionForm->DispExhibition(slot);
}

void OpenExhibitionList(int slot) {
    if (ExhibitionListForm || slot < 0 || slot >= 10) return;
    ExhibitionListForm = new TExhibitionListForm;
    ExhibitionListForm->DispExhibitionList(slot);
}
