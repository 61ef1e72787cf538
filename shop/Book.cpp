/*
 * A book of items, one page per catalogue entry, built once by the constructor, filled by DispBook
 * and redrawn by DrawBookPage each time Step moves Entry. DispBook first marks each item as listed
 * or not through SetBookItemState: mode 1 uses IsEverUnlocked and other modes use IsItemUnlocked.
 * Every later check reads those marks back with ReadBookItemState. The attribute and category
 * buttons set AttributeFilter and CategoryFilter (-1 for none), which Step applies together with
 * the listing, and pressing one enables only those buttons of the other group that still match a
 * listed item. Closing saves the position, calls Release and clears BookForm, then hands control
 * back to the title buttons in mode 1 or to the shop menus otherwise.
 */
#include "shop/Book.h"

#include <cstdio>
#include <string>

#include "core/Hooks.h"
#include "core/Register.h"
#include "platform/Big5.h"
#include "platform/Transcript.h"
#include "shop/Catalog.h"
#include "shop/GameState.h"
#include "shop/ItemPanel.h"
#include "shop/ShopSkin.h"

// Passed to Call when a book opened in mode 1 is closed; it stays null until another unit sets it.
void (*ShowTitleButtonsHook)() = nullptr;

namespace {

// The pages are the catalogue's items by number, but the necklace and its keepsake share
// the necklace's entry, the last one.
constexpr int kEntries = item::MothersNecklace.Number() + 1;

// Entry n shows item number n, except for the necklace's page, which reads the keepsake's data.
// Because kEntries stops at the necklace, no item numbered after it gets a page of its own.
ItemId DataItem(int entry) {
    const ItemId item = ItemId::FromNumber(entry);
    return item == item::MothersNecklace ? item::NecklaceKeepsake : item;
}
// The categories are the goods (G), the materials (M) and the items with neither flag;
// an item flagged both ways belongs to the first two at once.
bool InCategory(ItemId item, int category) {
    // Any category number other than 0 or 1 takes the default branch. For example, an item with
    // both flags set counts in categories 0 and 1, while an item with neither flag counts only in
    // the third.
    switch (category) {
        case 0:
            return IsShopGoods(item);
        case 1:
            return IsMaterial(item);
        default:
            return !IsShopGoods(item) && !IsMaterial(item);
    }
}

}  // namespace

// Controls are placed at fixed pixels over DlgBook.bmp. Labels holds three name-and-colon pairs: 0
// and 1 on the attribute line (y 56), 2 and 3 on the difficulty line (y 72), and 4 and 5 on the
// recipe header (y 129). Buttons of group 1 filter by attribute and buttons of group 2 filter by
// category. With AllowAllUp, a pressed button can be released again, which leaves its group with
// no filter.
TBookForm::TBookForm() : TGameDialog(435, 359, kPosBook, CaptionStrip(16, 418, 16, 42)) {
    Name = "BookForm";
    LoadBackground("DlgBook.bmp");
    MakeItemNameAndIcon(ItemName, ItemIcon, 134, 20, 24, 56);
    auto text = [this](int x, int y, int w, const char* n) { return MakeFixedLabel(x, y, w, n); };
    ItemAttribute = text(168, 56, 240, "ItemAttribute");
    ItemLevel = text(168, 72, 240, "ItemLevel");
    ItemCaption0 = text(104, 88, 310, "ItemCaption0");
    ItemCaption1 = text(104, 104, 310, "ItemCaption1");
    Page = text(16, 336, 80, "Page");
    Image2 = ui::Add<ui::Image>(this, "Image2", 24, 127, 387, 16);
    LoadPicture(*Image2, "BookBar.bmp");
    // One name buffer is reused for every control. The longest name, "MaterialName2", fits in it
    // easily.
    char n[32];
    const int labelAt[6][3] = {{104, 56, 48}, {152, 56, 12}, {104, 72, 48},
                               {152, 72, 12}, {32, 129, 24}, {56, 129, 12}};
    for (int l = 0; l < 6; ++l) {
        std::snprintf(n, sizeof n, "Label%d", l + 1);
        Labels[static_cast<std::size_t>(l)] = text(labelAt[l][0], labelAt[l][1], labelAt[l][2], n);
    }
    // The field names stand right against their colons.
    Labels[0]->SetAlignment(ui::Alignment::taRightJustify);
    Labels[2]->SetAlignment(ui::Alignment::taRightJustify);
    // Only the attribute pair gets a fixed caption. DrawBookPage sets Labels 2 to 5 on each page,
    // because they depend on whether the item is goods.
    Labels[0]->SetCaption(B5("屬性"));
    Labels[1]->SetCaption(B5("："));
    // There are three recipe slots. Each slot's count stands 68 pixels right of its icon's left
    // edge, and its name stands under the icon.
    const int xs[3] = {24, 160, 304};
    for (int k = 0; k < 3; ++k) {
        const std::size_t i = static_cast<std::size_t>(k);
        MaterialIcon[i] = Make<ui::Image>();
        MaterialIcon[i]->SetBounds(xs[k], 144, 64, 64);
        std::snprintf(n, sizeof n, "MaterialNum%d", k);
        MaterialNum[i] = text(xs[k] + 68, 192, 50, n);
        std::snprintf(n, sizeof n, "MaterialName%d", k);
        MaterialName[i] = text(xs[k], 216, 130, n);
    }
    TShopSkinSheets& s = ShopSheets();
    // The sheets are listed in attribute order, so the button at index a has Tag a and filters for
    // attribute a.
    TCHBmpContainer* at[6] = {&s.ChAt0, &s.ChAt1, &s.ChAt2, &s.ChAt3, &s.ChAt4, &s.ChAt5};
    for (int a = 0; a < 6; ++a) {
        std::snprintf(n, sizeof n, "AtrButton%d", a);
        TCHBcSpeedButton* b = MakeSheetButton(*at[a], 24 + 44 * a, 257, 40, 23, n);
        b->Tag = a;
        b->SetGroupIndex(1);
        b->SetAllowAllUp(true);
        b->OnClick = [this, a](ui::Control&) { AtrButtonClick(a); };
        AtrButton[static_cast<std::size_t>(a)] = b;
    }
    TCHBmpContainer* cats[3] = {&s.ChBtMagicItem, &s.ChBtMaterialItem, &s.ChBtTreasure};
    const char* catNames[3] = {"MagicItembutton", "MaterialItemButton", "TreasureItemButton"};
    TCHBcSpeedButton** catButtons[3] = {&MagicItembutton, &MaterialItemButton, &TreasureItemButton};
    for (int c = 0; c < 3; ++c) {
        TCHBcSpeedButton* b = MakeSheetButton(*cats[c], 24 + 80 * c, 291, 75, 23, catNames[c]);
        b->Tag = c;
        b->SetGroupIndex(2);
        b->SetAllowAllUp(true);
        b->OnClick = [this, c](ui::Control&) { CategoryButtonClick(c); };
        *catButtons[c] = b;
    }
    // Back and Next step through listed entries that pass the filters and redraw the page. The
    // close button is only repositioned here.
    BackButton = MakeSheetButton(s.ChBtBack, 192, 328, 75, 23, "BackButton");
    BackButton->OnClick = [this](ui::Control&) { PrevBookEntry(); };
    NextButton = MakeSheetButton(s.ChBtNext, 272, 328, 75, 23, "NextButton");
    NextButton->OnClick = [this](ui::Control&) { NextBookEntry(); };
    CloseButton->SetBounds(352, 328, 75, 23);
}

// Clearing the global here means deleting the form by any path lets OpenBook create a new one.
TBookForm::~TBookForm() { ClearFormVariable(); }

void TBookForm::ClearFormVariable() {
    // The global is cleared only when it still points at this form, so destroying some other
    // instance leaves the open book's pointer alone.
    if (BookForm == this) BookForm = nullptr;
}

// The shared necklace page counts as listed when either the necklace or the keepsake is marked.
bool TBookForm::Listed(int entry) const {
    if (DataItem(entry) == item::NecklaceKeepsake)
        return ReadBookItemState(item::MothersNecklace) ||
               ReadBookItemState(item::NecklaceKeepsake);
    return ReadBookItemState(DataItem(entry)) != 0;
}

// A filter of -1 lets everything through, and an entry must pass both filters. The necklace page
// is judged by the keepsake's attribute and flags.
bool TBookForm::MatchesBookFilter(int entry) const {
    const ItemId item = DataItem(entry);
    if (AttributeFilter != -1 && ::ItemAttribute(item) != AttributeFilter) return false;
    return CategoryFilter == -1 || InCategory(item, CategoryFilter);
}

// Mode is kept for CloseButtonClick. The button counts below cover only marked items, and an
// attribute outside 0 to 5 is counted nowhere, so that item cannot enable any attribute button.
void TBookForm::DispBook(int mode) {
    Mode = mode;
    for (ItemId i : AllItems())
        SetBookItemState(i, (mode == 1 ? IsEverUnlocked(i) : IsItemUnlocked(i)) ? 1 : 0);
    Place();
    int perCategory[3] = {0, 0, 0};
    int perAttribute[6] = {0, 0, 0, 0, 0, 0};
    for (ItemId i : AllItems()) {
        if (!ReadBookItemState(i)) continue;
        for (int c = 0; c < 3; ++c) perCategory[c] += InCategory(i, c) ? 1 : 0;
        const int a = ::ItemAttribute(i);
        if (a >= 0 && a < 6) ++perAttribute[a];
    }
    MagicItembutton->SetEnabled(perCategory[0] > 0);
    MaterialItemButton->SetEnabled(perCategory[1] > 0);
    TreasureItemButton->SetEnabled(perCategory[2] > 0);
    for (int a = 0; a < 6; ++a)
        AtrButton[static_cast<std::size_t>(a)]->SetEnabled(perAttribute[a] > 0);
    // Start on the first listed entry.
    Entry = 0;
    // If entry 0 is not listed, Step searches forward from it. If no entry qualifies, Step comes
    // back to its start and page 1 is drawn anyway.
    if (!Listed(Entry)) Step(1);
    DrawBookPage();
    Show();
    // Records the opening of the window in the transcript under its Big5 title.
    ui::Record("window", "魔法圖鑑");
}

void TBookForm::DrawBookPage() {
    const ItemId item = DataItem(Entry);
    // Page numbers are one-based: Entry 0 shows "No. 1".
    Page->SetCaption("No. " + std::to_string(Entry + 1));
    // Goods show their difficulty and recipe under the bar; other items leave the
    // difficulty line, the bar and the recipe empty. The book, open from the title too,
    // says nothing of the stock.
    ShowItemHeader({ItemName, ItemIcon, ItemAttribute, ItemLevel, ItemCaption0, ItemCaption1}, item,
                   StockTalk::None);
    const bool goods = IsShopGoods(item);
    Image2->SetVisible(goods);
    Labels[2]->SetCaption(goods ? B5("調配難度") : std::string());
    Labels[3]->SetCaption(goods ? B5("：") : std::string());
    Labels[4]->SetCaption(goods ? B5("明細") : std::string());
    Labels[5]->SetCaption(goods ? B5("：") : std::string());
    // The recipe is shown for a single batch, with no stock remarks, the same as the header.
    ShowRecipeMaterials({MaterialIcon, MaterialName, MaterialNum}, item, 1, StockTalk::None);
}

// Walks cyclically through the entries one at a time. Adding kEntries before the modulo keeps the
// result non-negative: from entry 0 with delta -1, it gives kEntries - 1, the last page. If the
// walk returns to its start, Entry is left as it was, even when the current entry no longer passes
// the filters.
void TBookForm::Step(int delta) {
    const int start = Entry;
    int e = Entry;
    for (;;) {
        e = (e + delta + kEntries) % kEntries;
        if (e == start) return;  // back where it began: nothing changes
        if (Listed(e) && MatchesBookFilter(e)) break;
    }
    Entry = e;
}

void TBookForm::PrevBookEntry() {
    Step(-1);
    DrawBookPage();
}

void TBookForm::NextBookEntry() {
    Step(1);
    DrawBookPage();
}

void TBookForm::AtrButtonClick(int tag) {
    // The value of Down is read after the click has toggled the button, so pressed means that this
    // attribute filter is now on.
    const bool pressed = AtrButton[static_cast<std::size_t>(tag)]->Down();
    TCHBcSpeedButton* cats[3] = {MagicItembutton, MaterialItemButton, TreasureItemButton};
    // Releasing the button drops the attribute filter and enables all three category buttons,
    // without checking which categories hold listed items.
    if (!pressed) {
        AttributeFilter = -1;
        for (TCHBcSpeedButton* b : cats) b->SetEnabled(true);
        return;
    }
    AttributeFilter = tag;
    // When the current page fails the new filter, the book moves forward to the next match and
    // redraws. A page that already matches is left as it is.
    if (!MatchesBookFilter(Entry)) NextBookEntry();
    bool has[3] = {false, false, false};
    for (ItemId i : AllItems()) {
        // The necklace row is skipped because its page is judged by the keepsake's data. The
        // keepsake's own row stands in for it.
        if (i == item::MothersNecklace || !ReadBookItemState(i) || ::ItemAttribute(i) != tag)
            continue;
        for (int c = 0; c < 3; ++c) has[c] = has[c] || InCategory(i, c);
    }
    for (int c = 0; c < 3; ++c) cats[c]->SetEnabled(has[c]);
}

void TBookForm::CategoryButtonClick(int tag) {
    TCHBcSpeedButton* cats[3] = {MagicItembutton, MaterialItemButton, TreasureItemButton};
    // The same toggle rule as AtrButtonClick, this time read from the category button at index
    // tag.
    const bool pressed = cats[tag]->Down();
    if (!pressed) {
        CategoryFilter = -1;
        // Releasing the button enables all six attribute buttons, without checking which
        // attributes hold listed items.
        for (TCHBcSpeedButton* b : AtrButton) b->SetEnabled(true);
        return;
    }
    CategoryFilter = tag;
    if (!MatchesBookFilter(Entry)) NextBookEntry();
    bool has[6] = {false, false, false, false, false, false};
    for (ItemId i : AllItems()) {
        // Only marked items in the chosen category decide which attribute buttons stay usable. An
        // item with both flags set counts under categories 0 and 1.
        if (i == item::MothersNecklace || !ReadBookItemState(i) || !InCategory(i, tag)) continue;
        const int a = ::ItemAttribute(i);
        if (a >= 0 && a < 6) has[a] = true;
    }
    for (int a = 0; a < 6; ++a) AtrButton[static_cast<std::size_t>(a)]->SetEnabled(has[a]);
}

// The position is saved before the form is hidden. BookForm is cleared after Release, so OpenBook
// can build a fresh form afterwards.
void TBookForm::CloseButtonClick() {
    SaveWindowPosition(*this, kPosBook);
    Hide();
    Release();
    ClearFormVariable();
    if (Mode == 1) {
        Call(ShowTitleButtonsHook);
    } else {
        EnableShopMenus();
    }
}

// Does nothing while a book is already open. Otherwise it makes the single form and shows it.
void OpenBook(int mode) {
    if (BookForm) return;
    BookForm = new TBookForm;
    BookForm->DispBook(mode);
}

// Mode 0 lists items by IsItemUnlocked and returns to the shop menus on closing.
void OpenGameBook() { OpenBook(0); }
