/*
 * Writes facts about the heroine and about single items into controls: captions, hints, exhibition
 * slot headings and pictures. Every item painter first checks the item with IsItem and, for
 * anything that is not a catalogue item, writes an empty caption or hides the image. Literal texts
 * go through B5 before they become captions. Pictures come from the shop pack through
 * LoadShopPicture, which opens and closes the pack on each call. Small icons are cut from one
 * sheet: either the one handed over with SetSmallIconSheet, or one loaded lazily from the pack.
 */
#include "shop/ItemPainters.h"

#include <cstdio>
#include <memory>

#include "media/FileFaults.h"
#include "media/Qvpack.h"
#include "platform/Big5.h"
#include "platform/Files.h"
#include "shop/Catalog.h"
#include "shop/GameState.h"

namespace {

bool IsItem(ItemId item) { return IsCatalogItem(item); }

std::string Repeat(const char* utf8, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += utf8;
    // The whole repeated string is converted once, after joining. With n of 0 or less it converts
    // an empty string.
    return B5(s);
}

std::string Number(int n) { return std::to_string(n); }

// The item's slot in a set of ten, searched from slot 9 down; -1 when it is in none.
int SlotOf(ItemId item, bool yesterday) {
    // The first match going downward wins, so an item held in both slot 3 and slot 5 reports 5,
    // and one in slots 0 and 4 reports 4.
    for (int s = kExhibitionSlots - 1; s >= 0; --s)
        if ((yesterday ? YesterdaySlotItem(s) : SlotItem(s)) == item) return s;
    return -1;
}

const ui::Bitmap* g_iconSheet = nullptr;

}  // namespace

const char* const kSlotNames[10] = {"特惠商品區", "推薦商品區", "１號區", "２號區", "３號區",
                                    "４號區",     "５號區",     "６號區", "７號區", "８號區"};

// ---- the heroine

void ShowConditionText(ui::Control& c) {
    static const char* const kTexts[3] = {"健康！！", "睏倦", "疲憊"};
    const int k = GameCondition();
    // A condition outside 0..2 gives an empty caption rather than reading past the table.
    c.SetCaption(k >= 0 && k < 3 ? B5(kTexts[k]) : std::string());
}

// One star per four levels, plus one: levels 0..3 give one star, and level 8 gives three.
void ShowLevelStars(ui::Control& c) { c.SetCaption(Repeat("☆", 1 + GameLevel() / 4)); }

void ShowExperience(ui::Control& c) { c.SetCaption(Number(GameExperience()) + "/100"); }

void ShowMoney(ui::Control& c) { c.SetCaption(Number(GameMoney()) + B5("Ｇ")); }

void ShowReputation(ui::Control& c) { c.SetCaption(Number(GameReputation())); }

// ---- one item

void ShowItemName(ui::Control& c, ItemId item) {
    c.SetCaption(IsItem(item) ? std::string(ItemName(item)) : std::string());
}

void ShowGoodsMark(ui::Control& c, ItemId item) {
    c.SetCaption(IsItem(item) && IsShopGoods(item) ? B5("○") : std::string());
}

void ShowMaterialMark(ui::Control& c, ItemId item) {
    c.SetCaption(IsItem(item) && IsMaterial(item) ? B5("○") : std::string());
}

void ShowItemAttribute(ui::Control& c, ItemId item) {
    c.SetCaption(IsItem(item) ? std::string(ItemAttributeName(item)) : std::string());
}

void ShowItemPrice(ui::Control& c, ItemId item) {
    c.SetCaption(IsItem(item) ? Number(ItemBasePrice(item)) : std::string());
}

void ShowItemAvailable(ui::Control& c, ItemId item) {
    if (!IsItem(item)) return c.SetCaption("");
    // Only G items have a reserve. For stock 5 and reserve 2 the cell reads "3"; other items read
    // "-".
    c.SetCaption(IsShopGoods(item) ? Number(ItemStock(item) - ItemReserve(item)) : "-");
}

void ShowItemReserve(ui::Control& c, ItemId item) {
    if (!IsItem(item)) return c.SetCaption("");
    c.SetCaption(IsShopGoods(item) ? Number(ItemReserve(item)) : "-");
}

void ShowItemStock(ui::Control& c, ItemId item) {
    if (!IsItem(item)) return c.SetCaption("");
    // kKeyItemStock is a marker value, not a count, so it is shown as the infinity sign.
    c.SetCaption(ItemStock(item) == kKeyItemStock ? B5("∞") : Number(ItemStock(item)));
}

std::string ItemSlotMarkText(ItemId item, bool yesterday) {
    if (!IsItem(item)) return {};
    const int s = SlotOf(item, yesterday);
    if (s < 0) return {};
    return B5(s == 0 ? "◎" : s == 1 ? "○" : "□");
}

void ShowItemSlotMark(ui::Control& c, ItemId item) { c.SetCaption(ItemSlotMarkText(item, false)); }

void ShowItemYesterdaySlotMark(ui::Control& c, ItemId item) {
    c.SetCaption(ItemSlotMarkText(item, true));
}

void ShowItemSoldToday(ui::Control& c, ItemId item, bool today) {
    if (!IsItem(item)) return c.SetCaption("");
    const int day = GameDay();
    // There is no day before day 0, so DailySoldCount is never asked for day -1.
    if (!today && day <= 0) return c.SetCaption("0");
    c.SetCaption(Number(DailySoldCount(item, today ? day : day - 1)));
}

void ShowDifficultyStars(ui::Control& c, ItemId item) {
    // Only the goods have recipes.
    if (!IsItem(item) || !InGoodsRange(item)) return c.SetCaption("");
    // The same stars rule as the level: difficulty 5 gives two stars.
    c.SetCaption(Repeat("☆", 1 + RecipeDifficulty(item) / 4));
}

void ShowItemDescriptionLines(ui::Control& line1, ui::Control& line2, ItemId item) {
    line1.SetCaption(IsItem(item) ? std::string(ItemDescriptionLine1(item)) : std::string());
    line2.SetCaption(IsItem(item) ? std::string(ItemDescriptionLine2(item)) : std::string());
}

std::string StockTalkText(ItemId item) {
    if (!IsItem(item)) return {};
    const int n = ItemStock(item);
    // The key-item marker is tested before zero and before the reserve, so a key item never
    // reports its reserve.
    if (n == kKeyItemStock) return B5("有很多噢");
    if (n == 0) return B5("並未持有");
    const int r = ItemReserve(item);
    // The reserve clause appears only when some units are reserved. With stock 4 and reserve 1
    // both numbers are spoken; with reserve 0 only the 4.
    if (r > 0) return B5("有") + Number(n) + B5("個噢。其中有") + Number(r) + B5("個是隨身攜帶的");
    return B5("有") + Number(n) + B5("個噢");
}

void ShowStockTalk(ui::Control& c, ItemId item) {
    c.Hint = StockTalkText(item);
    // An empty text, as for a non-item, switches the hint off instead of showing a blank one.
    c.ShowHint = !c.Hint.empty();
}

void ShowSlotHeading(ui::Control& heading, ui::Control& priceLabel, int slot, ItemId item) {
    // An out-of-range slot blanks both labels, and kSlotNames is never indexed with it.
    if (slot < 0 || slot >= kExhibitionSlots) {
        heading.SetCaption("");
        priceLabel.SetCaption("");
        return;
    }
    heading.SetCaption(B5(kSlotNames[slot]));
    // Only slots 0 and 1 have a sale price line. Each branch sets the colour, so a label reused
    // for another slot never keeps red or green.
    if (slot <= 1) {
        priceLabel.SetFontColor(slot == 0 ? ui::clRed : ui::clGreen);
        priceLabel.SetCaption(IsItem(item) ? B5("販售價格 ") + Number(SalePrice(slot, item)) + "G "
                                           : std::string());
    } else {
        priceLabel.SetFontColor(ui::clBlack);
        priceLabel.SetCaption("");
    }
}

// ---- pictures

namespace {
constexpr const char* kItemPicturePack = "Data\\WpData0.Pak";
}  // namespace

bool LoadShopPicture(const std::string& name, ui::Bitmap& out) {
    TQvPack pack;
    if (!pack.OpenPack(ui::FindPath(kItemPicturePack))) {
        TellFileFault(kItemPicturePack);
        return false;
    }
    // The stream is taken while the pack is open. It is owned here and freed at the end of the
    // call, after ClosePack.
    std::unique_ptr<TMemoryStream> stream = pack.QvMakeStream(name.c_str());
    bool ok = false;
    if (stream) {
        ui::Bitmap loaded;
        ok = loaded.LoadFromMemory(stream->Bytes());
        // out changes only on success; a failed load leaves the caller's bitmap as it was.
        if (ok) out = std::move(loaded);
    }
    pack.ClosePack();
    // One fault report covers a missing member and undecodable bytes alike; a pack that fails to
    // open was reported above.
    if (!ok) TellFileFault(kItemPicturePack, name);
    return ok;
}

namespace {
// The member "<prefix><item's number, three digits>.Bmp": the format is a literal, so the
// compiler checks what is passed for its number.
void ShowPackPicture(ui::Image& image, const char* prefix, ItemId item) {
    if (!IsItem(item)) {
        image.SetPicture(ui::Bitmap());
        image.Hide();
        return;
    }
    char name[32];
    // For the prefix "IconB" and item number 7 the member is "IconB007.Bmp".
    std::snprintf(name, sizeof name, "%s%03d.Bmp", prefix, item.Number());
    ui::Bitmap picture;
    // A picture that does not load leaves the image blank (the player has been told).
    if (!LoadShopPicture(name, picture)) picture = ui::Bitmap();
    image.SetPicture(std::move(picture));
    image.Show();
}
}  // namespace

void ShowItemNamePicture(ui::Image& image, ItemId item) { ShowPackPicture(image, "IName", item); }

void ShowItemIcon(ui::Image& image, ItemId item) { ShowPackPicture(image, "IconB", item); }

void SetSmallIconSheet(const ui::Bitmap* sheet) { g_iconSheet = sheet; }

const ui::Bitmap* SmallIconSheet() {
    // A sheet set here always takes precedence over the lazily loaded one.
    if (g_iconSheet) return g_iconSheet;
    // Loaded once from the shop pack until the main form hands over its own.
    static ui::Bitmap* own = [] {
        auto* b = new ui::Bitmap;
        (void)LoadShopPicture("IconS.bmp", *b);
        return b;
    }();
    return own->Empty() ? nullptr : own;
}

void ShowItemSmallIcon(ui::Image& image, int picture) {
    if (picture < 0) {
        image.Hide();
        return;
    }
    // Picture 5 is cut from (80, 0); picture kItemCount + 5 from (80, 16) on the second row.
    const int sx = picture < kItemCount ? 16 * picture : 16 * (picture - kItemCount);
    const int sy = picture < kItemCount ? 0 : 16;
    const ui::Bitmap* sheet = SmallIconSheet();
    // Without a sheet the cell is an 8-bit bitmap that is never filled, so the image shows blank
    // rather than staying hidden.
    const bool indexed = !sheet || sheet->Format() == ui::PixelFormat::pf8bit;
    ui::Bitmap cell(16, 16, indexed ? ui::PixelFormat::pf8bit : ui::PixelFormat::pf24bit);
    if (sheet) {
        // The palette is copied so that the raw indices copied below keep their colours.
        if (indexed) cell.SetColorTable(sheet->ColorTable());
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // Parts of the cell that fall beyond the sheet's edge become index 0 or black.
                const bool inside = sx + x < sheet->Width() && sy + y < sheet->Height();
                if (indexed)
                    cell.SetRaw(x, y, inside ? sheet->GetRaw(sx + x, sy + y) : 0);
                else
                    cell.SetPixel(x, y, inside ? sheet->GetPixel(sx + x, sy + y) : ui::clBlack);
            }
    }
    image.SetPicture(std::move(cell));
    image.Show();
}
