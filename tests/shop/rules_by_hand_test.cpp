// Values taken by hand from the game's rules, not from the tables the code holds:
// a wrong entry in those tables changes the game, so it must fail a test.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Random.h"
#include "shop/Calendar.h"
#include "shop/Catalog.h"
#include "shop/Fashion.h"
#include "shop/GameState.h"
#include "tests/support/ScriptedRandom.h"

namespace {

// Saves and empties the clock hooks, seeds the generator with 3 so draws that aren't scripted
// repeat, and starts a new game.
class RulesByHand : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = g_ClockHooks;
        g_ClockHooks = {};
        ui::Srand(3);
        InitGameState();
    }
    void TearDown() override { g_ClockHooks = saved_; }
    static void ClearDemand() {
        // Every Fashion gets the same values, so any popularity seen afterwards comes from the
        // call under test.
        for (Fashion& f : Fashions) f = Fashion(30, 4, 30, 4, 10);
    }
    ClockHooks saved_;
};

// For each goods: its difficulty, its hours for one batch (three batches take three times as
// long), and up to three material slots as item and quantity. Unused slots hold no item; black cat
// juice, for example, uses only slot 0.
TEST_F(RulesByHand, Recipes) {
    const struct {
        ItemId goods;
        int difficulty, hours;
        std::vector<std::pair<int, int>> materials;  // item, quantity
    } cases[] = {
        {item::VigourScentBottle, 2, 1, {{68, 1}, {89, 1}, {85, 1}}},
        {item::CharmPerfume, 10, 3, {{71, 1}, {81, 2}, {92, 1}}},
        {item::BlackCatJuice, 1, 1, {{77, 1}}},
        {item::LightStone, 20, 6, {{73, 2}, {82, 1}, {23, 1}}},
        {item::HasteSpellPotion, 6, 2, {{67, 4}, {66, 2}, {83, 1}}},
        {item::PurifyingLightPotion, 20, 8, {{105, 1}, {22, 2}, {24, 2}}},
        {item::SolomonsElixir, 12, 3, {{75, 2}, {90, 2}, {81, 2}}},
        {item::GlacierPebble, 17, 4, {{37, 1}, {96, 2}, {95, 1}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RecipeDifficulty(c.goods), c.difficulty) << c.goods;
        EXPECT_EQ(RecipeHours(c.goods, 1), c.hours) << c.goods;
        EXPECT_EQ(RecipeHours(c.goods, 3), 3 * c.hours) << c.goods;
        for (int k = 0; k < 3; ++k) {
            if (k < static_cast<int>(c.materials.size())) {
                EXPECT_EQ(RecipeMaterial(c.goods, k).Number(), c.materials[k].first)
                    << c.goods << " " << k;
                EXPECT_EQ(RecipeQuantity(c.goods, k), c.materials[k].second) << c.goods << " " << k;
            } else {
                EXPECT_TRUE(RecipeMaterial(c.goods, k).IsNone()) << c.goods << " " << k;
            }
        }
    }
}

// A new game starts on day 0 at hour 8, level 1, with 30 experience, 1000 gold and 10 reputation.
TEST_F(RulesByHand, NewGame) {
    EXPECT_EQ(GameDay(), 0);
    EXPECT_EQ(GameHour(), 8);
    EXPECT_EQ(GameLevel(), 1);
    EXPECT_EQ(GameExperience(), 30);
    EXPECT_EQ(GameMoney(), 1000);
    EXPECT_EQ(GameReputation(), 10);
    // Stock a + b with b set aside.
    const struct {
        ItemId item;
        int stock, reserve;
    } stock[] = {{item::VigourScentBottle, 10, 2},
                 {item::FreshnessScentBottle, 7, 2},
                 {item::FreshnessPerfume, 7, 2},
                 {item::CharmPerfume, 5, 0},
                 {item::BlackCatBrooch, 10, 0},
                 {item::WishStone, 8, 2},
                 {item::CoolRoomSpellPotion, 4, 0},
                 {item::Remedy, 10, 0},
                 {item::Lily, 2, 0},
                 {item::HeipiFur, 255, 0},
                 {item::ScentedOil, 3, 0},
                 {item::Glowstone, 10, 0},
                 {item::NecklaceKeepsake, 1, 0},
                 {item::MothersNecklace, 0, 0},
                 {item::VigourPerfume, 0, 0},
                 {item::GlacierPebble, 0, 0},
                 {item::WaterSpiritStone, 0, 0}};
    // Each goods' stock and the part of it set aside.
    for (const auto& s : stock) {
        EXPECT_EQ(ItemStock(s.item), s.stock) << s.item;
        EXPECT_EQ(ItemReserve(s.item), s.reserve) << s.item;
    }
    // Known: the 17 first recipes and whatever is in stock; nothing else.
    for (int i : {0, 1, 2, 4, 6, 12, 13, 14, 15, 18, 22, 23, 27, 31, 33, 35, 59, 64, 94, 106})
        EXPECT_TRUE(IsItemUnlocked(ItemId::FromNumber(i))) << i;
    // None of these is known at the start.
    for (int i : {3, 5, 7, 24, 37, 49, 63, 66, 105})
        EXPECT_FALSE(IsItemUnlocked(ItemId::FromNumber(i))) << i;
    // -1 is the Number() of an empty slot. Goods 4, 13 and 1 start in slots 3, 5 and 8.
    const int slots[kExhibitionSlots] = {-1, -1, -1, 4, -1, 13, -1, -1, 1, -1};
    for (int s = 0; s < kExhibitionSlots; ++s) EXPECT_EQ(SlotItem(s).Number(), slots[s]) << s;
}

// Starting each time at level - 1 with 95 experience, adding 5 reaches 100. That raises the level,
// resets experience to 0 and returns the recipe learnt. The loop starts at 2, so the table's first
// two entries are never read.
TEST_F(RulesByHand, LevelUnlocks) {
    // The recipe learnt on reaching each level.
    const int learnt[] = {0,  0,  49, 37, 38, 48, 40, 50, 55, 25, 39,
                          26, 28, 46, 52, 29, 34, 47, 36, 24, 41};
    for (int level = 2; level <= 20; ++level) {
        SetGameLevel(level - 1);
        SetExperience(95);
        EXPECT_EQ(AddExperience(5).Number(), learnt[level]) << level;
        EXPECT_EQ(GameLevel(), level);
        EXPECT_EQ(GameExperience(), 0);
    }
    // After the loop the level is 20, and another 100 experience teaches nothing.
    EXPECT_EQ(AddExperience(100), kNoItem);  // no level above 20
}

// The day and variant pick which goods are seeded and how many wanting cells each gets. Because
// the draws run 0, 1, 2, …, the cells never overlap, so each goods' popularity equals its count.
// Day 25 seeds nothing, so every goods stays at 0.
TEST_F(RulesByHand, DatedDemandSeeds) {
    const struct {
        int day, variant;
        std::vector<std::pair<int, int>> seeds;  // goods, wanting cells
    } cases[] = {
        {0, 0, {{0, 15}, {59, 10}, {33, 10}}},
        {0, 1, {{0, 20}, {33, 5}}},
        {24, 0, {{18, 20}}},
        {24, 1, {{18, 20}}},
        {48, 1, {{0, 15}, {33, 10}}},
        {192, 0, {{6, 10}, {27, 10}}},
        {227, 1, {{5, 5}, {33, 2}}},
        {25, 0, {}},
    };
    for (const auto& c : cases) {
        ClearDemand();
        SetGameDay(c.day);
        SetGameVariant(c.variant);
        // Every seed lands on a cell of its own: draws 0, 1, 2, ...
        std::vector<int> draws(64);
        for (int i = 0; i < 64; ++i) draws[i] = i;
        test::ScriptedRandom random(draws, 0);
        DatedDemandEvents();
        std::vector<int> want(kGoodsCount, 0);
        for (const auto& [goods, n] : c.seeds) want[goods] = n;
        for (ItemId g : AllGoods())
            EXPECT_EQ(FashionOf(g).Popularity(), want[g.Number()])
                << "day " << c.day << " variant " << c.variant << " goods " << g;
    }
}

// All goods are unlocked so that every candidate is open. The first draw i picks candidate i of
// the 13; the next 30 draws are used up by the boost; the last draw of 0 gives a countdown of 0 +
// 10. The boosted goods ends at popularity 30.
TEST_F(RulesByHand, BoostCandidates) {
    const int candidates[13] = {0, 1, 2, 10, 11, 12, 13, 14, 15, 16, 17, 31, 37};
    for (ItemId g : AllGoods()) UnlockItem(g);
    for (int i = 0; i < 13; ++i) {
        ClearDemand();
        SetBoostCountdown(0);
        std::vector<int> draws{i};
        for (int k = 0; k < 30; ++k) draws.push_back(k);
        draws.push_back(0);  // countdown 0 + 10
        test::ScriptedRandom random(draws);
        RandomDemandBoost();
        EXPECT_EQ(FashionOf(ItemId::FromNumber(candidates[i])).Popularity(), 30) << i;
        EXPECT_EQ(BoostCountdown(), 10) << i;
    }
}

// The variant is put back to 0 before every day. With every draw 1 it becomes 1 only on a day that
// redraws it, and the only such days are 72, 120 and 240.
TEST_F(RulesByHand, VariantIsDrawnAgainOnDays72_120_240) {
    test::ScriptedRandom random({}, 1);  // every draw 1: a redraw makes the variant 1
    std::vector<int> redrawn;
    while (GameDay() < kGameDays - 1) {
        SetGameVariant(0);
        AdvanceDay();
        if (GameVariant() == 1) redrawn.push_back(GameDay());
    }
    EXPECT_EQ(redrawn, (std::vector<int>{72, 120, 240}));
}

}  // namespace
