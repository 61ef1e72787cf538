/*
 * Keeps the market's offers in the game state. NewMarketDay fills every slot with a distinct
 * random item and a quantity, then orders the slots by item; MarketSellOff takes random amounts
 * away; the accessors read and write one slot by index.
 */
#include "shop/Market.h"

#include <utility>

#include "shop/Catalog.h"
#include "shop/GameState.h"

namespace {
int Clamp99(int v) { return v < 0 ? 0 : v > 99 ? 99 : v; }
}  // namespace

void NewMarketDay() {
    MarketOffer* offers = g_GameState.MarketOffers;
    for (int i = kMarketOffers - 1; i >= 0; --i) {
        ItemId c = kNoItem;
        bool taken;
        do {  // no two offers of a day carry the same item
            c = MarketCandidates[DrawRandom() % 19];
            taken = false;
            // Only the slots already filled, above i, are checked, because the loop fills from the
            // last slot down.
            for (int k = i + 1; k < kMarketOffers; ++k) taken |= MarketItem(k) == c;
        } while (taken);
        SetMarketItem(i, c);
        // Quantities start in 20..99.
        offers[i].Quantity = static_cast<std::uint8_t>(DrawRandom() % 80 + 20);
    }
    // Exchange sort by item id; only the ids move, the quantities stay in place.
    for (int i = 0; i < kMarketOffers - 1; ++i)
        for (int k = i + 1; k < kMarketOffers; ++k)
            if (offers[i].Item.Name() > offers[k].Item.Name())
                std::swap(offers[i].Item, offers[k].Item);
}

void MarketSellOff() {
    for (int i = kMarketOffers - 1; i >= 0; --i) {
        MarketOffer& o = g_GameState.MarketOffers[i];
        // Each hour takes 0..19 away, and the clamp keeps an offer from going below 0: for
        // example, 7 - 12 gives 0.
        o.Quantity = static_cast<std::uint8_t>(Clamp99(o.Quantity - DrawRandom() % 20));
    }
}

void SetMarketItem(int i, ItemId item) { g_GameState.MarketOffers[i].Item = item; }
ItemId MarketItem(int i) { return g_GameState.MarketOffers[i].Item; }
void SetMarketStock(int i, int n) {
    g_GameState.MarketOffers[i].Quantity = static_cast<std::uint8_t>(n);
}
void AddMarketStock(int i, int n) {
    MarketOffer& o = g_GameState.MarketOffers[i];
    o.Quantity = static_cast<std::uint8_t>(Clamp99(o.Quantity + n));
}
int MarketStock(int i) { return g_GameState.MarketOffers[i].Quantity; }
