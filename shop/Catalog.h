#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "core/Register.h"

// The static tables of the items: the catalogue, the description lines, the
// recipes, and the small tables a new game, the market and the level-ups draw
// from. Names are Big5, as the game stores and draws them.

constexpr int kItemCount = 107;  // item ids 0..106
constexpr int kGoodsCount = 64;  // goods ids 0..63: the items with the G flag
// True for an item of the catalogue (a number read from the story's text may be none).
constexpr bool IsCatalogItem(ItemId i) { return i.IsIndexBelow(kItemCount); }

// True for goods by number, the rows of the recipe and fashion tables (0..63).
constexpr bool InGoodsRange(ItemId i) { return i.IsIndexBelow(kGoodsCount); }

// The items 0..n-1 in order (for (ItemId i : AllItems())): the one way a loop's
// counter becomes an item.
class ItemRange {
public:
    class Iter {
    public:
        constexpr explicit Iter(int n) : n_(n) {}
        constexpr ItemId operator*() const { return ItemId::FromNumber(n_); }
        constexpr Iter& operator++() {
            ++n_;
            return *this;
        }
        constexpr bool operator==(const Iter&) const = default;

    private:
        int n_;
    };
    constexpr explicit ItemRange(int end) : end_(end) {}
    constexpr Iter begin() const { return Iter(0); }
    constexpr Iter end() const { return Iter(end_); }

private:
    int end_;
};

struct ItemCatalogEntry {    // 28 bytes
    char Name[21];           // Big5, NUL-padded
    std::uint8_t ShelfRow;   // shelf-picture row
    std::uint8_t Goods;      // G: shop goods
    std::uint8_t Material;   // M: usable as material
    std::uint8_t Attribute;  // 0..5: 光 火 水 風 土 闇
    std::uint8_t Zero;
    std::uint16_t BasePrice;
};

struct ItemDescription {  // 82 bytes: two NUL-terminated Big5 lines
    char Line1[41];
    char Line2[41];
};

struct RecipeEntry {           // 8 bytes
    std::uint8_t Difficulty;   // compared with the level
    std::uint8_t Hours;        // hours per batch
    std::uint8_t Material[3];  // item ids, 107 or more = none
    std::uint8_t Quantity[3];
};

struct InitialStockEntry {
    ItemId Item;
    std::uint8_t A;  // stock := A + B (low 8 bits), reserve := B
    std::uint8_t B;
};

extern const char AttributeNames[6][6];
extern const ItemCatalogEntry ItemCatalog[kItemCount];
extern const RecipeEntry Recipes[kGoodsCount];
extern const ItemId MarketCandidates[19];
extern const ItemId InitialUnlocks[17];
extern const ItemId LevelUnlocks[21];
extern const ItemId InitialSlots[10];
extern const InitialStockEntry InitialStock[35];

// Every item of the catalogue; every goods (the items the recipe table holds, 0..63).
constexpr ItemRange AllItems() { return ItemRange(kItemCount); }
constexpr ItemRange AllGoods() { return ItemRange(kGoodsCount); }

// Catalogue accessors.
const char* ItemName(ItemId i);  // the 21-byte NUL-padded Big5 name field
const char* ItemDescriptionLine1(ItemId i);
const char* ItemDescriptionLine2(ItemId i);
int ItemShelfRow(ItemId i);
bool IsShopGoods(ItemId i);
bool IsMaterial(ItemId i);
int ItemAttribute(ItemId i);
const char* ItemAttributeName(ItemId i);
int ItemBasePrice(ItemId i);

// Recipe accessors (g = goods, k = 0..2).
int RecipeDifficulty(ItemId g);
// Material k of goods g, kNoItem (IsNone()) where the recipe has none.
ItemId RecipeMaterial(ItemId g, int k);
int RecipeQuantity(ItemId g, int k);
int RecipeHours(ItemId g, int n);  // hours per batch x n, n = 0 counted as 1

// The description lines come from the data file "ItemDescription.txt" among the
// program's resources (UTF-8, converted to Big5 once, on first use). Each text
// line is "id<TAB>first line<TAB>second line"; empty lines and lines starting
// with '#' are skipped. Every item needs exactly one line and every Big5 line
// must fit its 40 bytes. On failure `error` names the line and nothing is kept.
[[nodiscard]] bool ParseItemDescriptions(std::string_view utf8, ItemDescription (&out)[kItemCount],
                                         std::string* error);
