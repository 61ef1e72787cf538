/*
 * Keeps the shop-floor sprites for the exhibition slots and the furniture. Each Goods owns one
 * sprite placed on a floor cell by FloorSprite, and its frame comes from ShelfFrame, which
 * combines the item's shelf row with its stock tier. CreateShelfSlots replaces whatever ShelfSlots
 * held. The refresh functions only change frames and skip slots that have no Goods.
 * FurnitureCreated makes creation happen once and destruction only when the sprites exist.
 */
#include "shop/Goods.h"

#include "shop/GameState.h"

Goods* ShelfSlots[kShelfSlots] = {};
SPMan* FurnitureSprites[kFurnitureCount] = {};
bool FurnitureCreated = false;

namespace {

bool ValidSlot(int slot) { return slot >= 0 && slot < kShelfSlots; }

// A sprite of `sheet` standing on floor cell (gx, gy), shown and transparent.
std::unique_ptr<SPMan> FloorSprite(int sheet, FloorStep cell, int frame, std::int32_t* x,
                                   std::int32_t* y) {
    // When the sheet lookup returns null, width and height stay 0 and the sprite is placed as if
    // its frame had no size.
    int w = 0, h = 0;
    if (const SPManChips* s = SpriteSheet(sheet)) {
        w = s->FrameWidth;
        h = s->FrameHeight;
    }
    *x = FloorSpriteX(cell.dx, cell.dy, w);
    *y = FloorSpriteY(cell.dx, cell.dy, h);
    auto sprite = std::make_unique<SPMan>(0, sheet, *y, *x, FloorDepth(*x, *y, w, h), frame);
    sprite->Show();
    sprite->SetTransparent();
    return sprite;
}

}  // namespace

int ShelfFrame(ItemId item) {
    if (!IsCatalogItem(item)) return kEmptyShelfFrame;
    const SPManChips* s = SpriteSheet(kShelfSheet);
    // With no sheet the column count is 0 and the frame is only the stock tier. With a sheet of 12
    // columns, row 3 and tier 2 give frame 38.
    const int columns = s ? s->Columns : 0;
    return ItemShelfRow(item) * columns + StockTier(item);
}

Goods::Goods(int slot, ItemId item) {
    // A slot outside 0..9 is placed on slot 0's cell.
    sprite_ = FloorSprite(kShelfSheet, kShelfCells[ValidSlot(slot) ? slot : 0], ShelfFrame(item),
                          &x_, &y_);
}

Goods::~Goods() = default;

void Goods::ShowItem(ItemId item) { sprite_->SetFrame(ShelfFrame(item)); }

void CreateShelfSlots() {
    // Any Goods already held is deleted before its replacement is made, so calling this twice
    // leaks nothing.
    for (int slot = kShelfSlots - 1; slot >= 0; --slot) {
        delete ShelfSlots[slot];
        ShelfSlots[slot] = new Goods(slot, SlotItem(slot));
    }
    InvalidateSprites();
}

void DestroyShelfSlots() {
    for (Goods*& g : ShelfSlots) {
        delete g;
        g = nullptr;
    }
    InvalidateSprites();
}

void ShowShelfItem(int slot, ItemId item) {
    if (!ValidSlot(slot) || !ShelfSlots[slot]) return;
    ShelfSlots[slot]->ShowItem(item);
    InvalidateSprites();
}

void RefreshShelfSlot(int slot) {
    if (!ValidSlot(slot)) return;
    ShowShelfItem(slot, SlotItem(slot));
}

void RefreshAllShelfSlots() {
    for (int slot = 0; slot < kShelfSlots; ++slot) RefreshShelfSlot(slot);
}

void CreateFurniture() {
    if (FurnitureCreated) return;
    for (int k = 0; k < kFurnitureCount; ++k) {
        std::int32_t x = 0, y = 0;
        // Ownership moves into the raw array, and DestroyFurniture deletes it.
        FurnitureSprites[k] = FloorSprite(kFurnitureSheet, kFurnitureCells[k], k, &x, &y).release();
    }
    FurnitureCreated = true;
}

void DestroyFurniture() {
    if (!FurnitureCreated) return;
    for (SPMan*& s : FurnitureSprites) {
        delete s;
        s = nullptr;
    }
    FurnitureCreated = false;
}
