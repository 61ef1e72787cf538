/*
 * Paints an item's header and its recipe's three material places into whatever controls a window
 * supplies. Both painters use HasRecipe to decide whether difficulty and materials apply.
 * ItemNameField gives the name as a bounded byte string for the material labels.
 */
#include "shop/ItemPanel.h"

#include <cstring>

#include "platform/Big5.h"
#include "shop/Catalog.h"
#include "shop/ItemPainters.h"

namespace {

// Both tests must hold: an item in the goods range that is not shop goods gets neither stars nor
// materials.
bool HasRecipe(ItemId item) { return InGoodsRange(item) && IsShopGoods(item); }

}  // namespace

std::string ItemNameField(ItemId item) {
    const char* n = ::ItemName(item);
    // strnlen caps the read at the 21-byte field, so a name without a terminator stops there.
    return std::string(n, strnlen(n, 21));
}

void ShowItemHeader(const ItemHeader& h, ItemId item, StockTalk talk) {
    ShowItemNamePicture(*h.name, item);
    ShowItemIcon(*h.icon, item);
    if (talk == StockTalk::Shown) ShowStockTalk(*h.icon, item);
    ShowItemAttribute(*h.attribute, item);
    if (h.difficulty) {
        if (HasRecipe(item))
            ShowDifficultyStars(*h.difficulty, item);
        else
            h.difficulty->SetCaption("");
    }
    ShowItemDescriptionLines(*h.caption0, *h.caption1, item);
}

void ShowRecipeMaterials(const RecipeMaterials& m, ItemId item, int batches, StockTalk talk) {
    for (int k = 0; k < 3; ++k) {
        const std::size_t i = static_cast<std::size_t>(k);
        // An item without a recipe asks for kNoItem in every place, so all three are hidden.
        const ItemId material = HasRecipe(item) ? RecipeMaterial(item, k) : kNoItem;
        if (!IsCatalogItem(material)) {
            m.icon[i]->Hide();
            m.name[i]->SetCaption("");
            m.quantity[i]->SetCaption("");
            continue;
        }
        ShowItemIcon(*m.icon[i], material);
        if (talk == StockTalk::Shown) ShowStockTalk(*m.icon[i], material);
        m.name[i]->SetCaption(ItemNameField(material));
        // For 3 batches of a recipe needing 2 units the label reads "× 6".
        m.quantity[i]->SetCaption(B5("× ") + std::to_string(batches * RecipeQuantity(item, k)));
    }
}
