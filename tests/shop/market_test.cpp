/*
 * Checks the daily market of five offers. NewMarketDay fills every offer from the random source,
 * redrawing any item already on offer and sorting the ids, while MarketSellOff takes a random
 * amount off each stock. ScriptedRandom feeds the draws in order, and Done() shows that each
 * scripted value was used. The stock setters clamp to 0..99.
 */
#include "shop/Market.h"

#include <gtest/gtest.h>

#include "core/Register.h"
#include "platform/Random.h"
#include "shop/GameState.h"
#include "tests/support/ScriptedRandom.h"

TEST(Market, NewDayRedrawsDuplicatesAndSortsTheIds) {
    // Offers are drawn from the last to the first: candidate, then quantity.
    test::ScriptedRandom rnd({0, 5,        // offer 4: 64, 25
                              14, 0,       // offer 3: 94, 20
                              15, 1, 79,   // offer 2: 94 again, redrawn: 68, 99
                              19, 18, 10,  // offer 1: 64 again (19 % 19), redrawn: 97, 30
                              2, 80});     // offer 0: 74, 20 (80 % 80)
    // The offers come out sorted by id (64, 68, 74, 94, 97), but each quantity stays at the index
    // where it was drawn.
    NewMarketDay();
    EXPECT_TRUE(rnd.Done());
    const int items[] = {64, 68, 74, 94, 97};
    const int quantities[] = {20, 30, 99, 20, 25};  // left where they were drawn
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(MarketItem(i).Number(), items[i]) << i;
        EXPECT_EQ(MarketStock(i), quantities[i]) << i;
    }
}

TEST(Market, NoDayCarriesTheSameItemTwice) {
    ui::Srand(3);
    for (int day = 0; day < 500; ++day) {
        NewMarketDay();
        for (int i = 0; i < 5; ++i) {
            EXPECT_GE(MarketStock(i), 20);
            EXPECT_LE(MarketStock(i), 99);
            if (i > 0) {
                EXPECT_LT(MarketItem(i - 1), MarketItem(i));
            }
        }
    }
}

TEST(Market, SellOffClampsAtZero) {
    const int before[] = {5, 0, 99, 19, 30};
    for (int i = 0; i < 5; ++i) SetMarketStock(i, before[i]);
    // Each draw is subtracted from its offer's stock and clamped at 0. Offer 4 takes 3 (30 to 27),
    // offer 3 takes 39 (19 to 0), and offer 0 takes 19 (5 to 0).
    test::ScriptedRandom rnd({3, 39, 0, 0, 19});  // offers 4 down to 0
    MarketSellOff();
    EXPECT_TRUE(rnd.Done());
    const int after[] = {0, 0, 99, 0, 27};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(MarketStock(i), after[i]) << i;

    // AddMarketStock clamps too: 90 + 20 stops at 99, and 99 - 150 stops at 0.
    SetMarketStock(0, 90);
    AddMarketStock(0, 20);
    EXPECT_EQ(MarketStock(0), 99);
    AddMarketStock(0, -150);
    EXPECT_EQ(MarketStock(0), 0);
    SetMarketItem(2, item::IceCrystalStone);
    EXPECT_EQ(MarketItem(2), item::IceCrystalStone);
}
