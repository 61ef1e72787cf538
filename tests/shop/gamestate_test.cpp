/*
 * Checks the shop's game state through its accessors and through the flat byte image written by
 * WriteGameStateImage and read by ReadGameStateImage. The layout tests pin every field to a fixed
 * little-endian offset and show that any image survives a read-then-write unchanged. The accessor
 * tests cover the rules for key items, the keepsake, reserves and clamping, along with money,
 * reputation, condition, customer messages, slots, prices, daily records and levels. The init
 * tests drive InitGameState with scripted or seeded draws. GameStateTest seeds ui::Srand with 7
 * and starts a new game before each test, so every test begins from the same state.
 */
#include "shop/GameState.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <vector>

#include "core/Register.h"
#include "platform/Random.h"
#include "shop/Calendar.h"
#include "shop/Fashion.h"
#include "shop/Mixing.h"
#include "tests/support/ScriptedRandom.h"

namespace {

// Assembles four bytes, low byte first. The top byte is cast to uint32 before the 24-bit shift so
// that a byte of 0x80 or more cannot shift into the sign bit of an int. For example, bytes FB FF
// FF FF give 0xFFFFFFFB.
std::uint32_t U32At(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// Snapshots g_GameState as exactly kGameStateSize bytes. Tests compare two snapshots to prove that
// a run of calls wrote nothing.
std::vector<std::uint8_t> Image() {
    std::vector<std::uint8_t> b(kGameStateSize);
    WriteGameStateImage(b.data());
    return b;
}

class GameStateTest : public ::testing::Test {
protected:
    // Clearing the clock hooks and seeding before InitGameState makes the new game's random draws
    // the same on every run.
    void SetUp() override {
        g_ClockHooks = {};
        ui::Srand(7);
        InitGameState();
    }
};

}  // namespace

// Writes a distinct value into each field and then checks its bytes in the image. The ints of the
// header sit 4 bytes apart from 0 to 28. The three messages start at 32, the 288 visitor ints at
// 44 and the 2-byte market offers at 1196. Item records begin at 1208.
TEST(GameStateLayout, ByteImagePutsEveryFieldAtItsOffset) {
    GameState& g = g_GameState;
    g = GameState{};  // every byte 0, the padding members too
    g.Variant = 1;
    g.Day = 0x0102;
    g.Hour = 23;
    g.Condition = 2;
    g.Level = 20;
    g.Experience = 99;
    g.Money = -5;
    g.Reputation = 100;
    g.CustomerMessages[0] = 70;
    g.CustomerMessages[2] = -1;
    g.Visitors[0] = 0x11223344;
    g.Visitors[287] = 9;
    // The bytes as stored (the layout is the point here).
    g.MarketOffers[0] = {StoredItem8::FromRaw(64), 20};  // register: bare (the byte layout)
    g.MarketOffers[4] = {StoredItem8::FromRaw(97), 99};  // register: bare (the byte layout)
    g.MarketPad[1] = 0xAB;
    g.ItemStates[0].Stock = 12;
    g.ItemStates[106].Stock = 1;
    g.ItemStates[106].Reserve = 1;
    g.ItemStates[106].Sold[287] = 7;
    g.ItemStates[106].Pad0[0] = 0xCD;
    g.ItemStates[106].Revenue[0] = 0xA0B0C0D0;
    g.ItemStates[106].Revenue[287] = 5;
    g.ItemStates[106].Unlocked = 1;
    g.ItemStates[106].Pad1[2] = 0xEF;
    g.ExhibitionSlots[0] = StoredSlotItem::FromRaw(-1);          // register: bare (the byte layout)
    g.ExhibitionSlots[9] = StoredSlotItem::FromRaw(63);          // register: bare (the byte layout)
    g.ExhibitionSlotsYesterday[9] = StoredSlotItem::FromRaw(4);  // register: bare (the byte layout)
    g.ExhibitionSlotsEvening[0] = StoredSlotItem::FromRaw(13);   // register: bare (the byte layout)
    g.RepDecayCount = 7;
    g.BoostCountdown = 29;
    g.MixJob = {StoredItem8::FromRaw(43), 4, 17, 32};  // register: bare (the byte layout)
    g.Reserved[0] = 0x5A;
    g.Reserved[127] = 0xA5;

    std::vector<std::uint8_t> b = Image();
    // Each item record is 1448 bytes. Stock is at 0 and reserve at 1. The 288 sold bytes run from
    // 2 to 289 and two pad bytes follow. The 288 revenue ints run from 292 to 1443, unlocked is at
    // 1444 and pad fills 1445 to 1447.
    const std::size_t item106 = 1208 + 106 * 1448;
    EXPECT_EQ(U32At(b, 0), 1u);
    EXPECT_EQ(U32At(b, 4), 0x0102u);
    EXPECT_EQ(U32At(b, 8), 23u);
    EXPECT_EQ(U32At(b, 12), 2u);
    EXPECT_EQ(U32At(b, 16), 20u);
    EXPECT_EQ(U32At(b, 20), 99u);
    EXPECT_EQ(U32At(b, 24), 0xFFFFFFFBu);
    EXPECT_EQ(U32At(b, 28), 100u);
    EXPECT_EQ(U32At(b, 32), 70u);
    // Message 2 lies at 32 + 2 × 4 = 40, and the -1 it holds is stored as all ones.
    EXPECT_EQ(U32At(b, 40), 0xFFFFFFFFu);
    EXPECT_EQ(U32At(b, 44), 0x11223344u);
    EXPECT_EQ(U32At(b, 44 + 287 * 4), 9u);
    EXPECT_EQ(b[1196], 64);
    EXPECT_EQ(b[1197], 20);
    // Offer 4 lies at 1196 + 4 × 2 = 1204. The five offers end at 1205, so MarketPad fills 1206
    // and 1207.
    EXPECT_EQ(b[1204], 97);
    EXPECT_EQ(b[1205], 99);
    EXPECT_EQ(b[1207], 0xAB);
    EXPECT_EQ(b[1208], 12);
    EXPECT_EQ(b[item106 + 0], 1);
    EXPECT_EQ(b[item106 + 1], 1);
    EXPECT_EQ(b[item106 + 2 + 287], 7);
    EXPECT_EQ(b[item106 + 290], 0xCD);
    EXPECT_EQ(U32At(b, item106 + 292), 0xA0B0C0D0u);
    EXPECT_EQ(U32At(b, item106 + 292 + 287 * 4), 5u);
    EXPECT_EQ(b[item106 + 1444], 1);
    EXPECT_EQ(b[item106 + 1447], 0xEF);
    // 1208 + 107 × 1448 = 156144, so the three slot arrays of ten bytes each follow 107 item
    // records. They are today at 156144, yesterday at 156154 and evening at 156164. Then come the
    // two counters, the four MixJob bytes and 128 reserved bytes up to 156307.
    EXPECT_EQ(b[156144], 0xFF);
    EXPECT_EQ(b[156153], 63);
    EXPECT_EQ(b[156163], 4);
    EXPECT_EQ(b[156164], 13);
    EXPECT_EQ(b[156174], 7);
    EXPECT_EQ(b[156175], 29);
    EXPECT_EQ(b[156176], 43);
    EXPECT_EQ(b[156177], 4);
    EXPECT_EQ(b[156178], 17);
    EXPECT_EQ(b[156179], 32);
    EXPECT_EQ(b[156180], 0x5A);
    EXPECT_EQ(b[156307], 0xA5);
}

// Fills a whole image with the top byte of each step of a linear congruential sequence. Getting
// the same bytes back shows that reading and writing cover every byte, padding included, and that
// nothing is clamped or dropped on load.
TEST(GameStateLayout, AnyImageRoundTripsByteForByte) {
    std::vector<std::uint8_t> in(kGameStateSize);
    std::uint32_t x = 12345;
    for (std::uint8_t& v : in) {
        x = x * 1103515245u + 12345u;
        v = static_cast<std::uint8_t>(x >> 24);
    }
    ReadGameStateImage(in.data());
    EXPECT_EQ(Image(), in);
}

// The accessors as one table: each case acts on a fresh new game and checks one item.
TEST_F(GameStateTest, StockAccessors) {
    // name labels the failure through SCOPED_TRACE. act runs on a fresh new game, and the last
    // three fields are what item must show afterwards.
    struct Case {
        const char* name;
        std::function<void()> act;
        ItemId item;
        int stock, reserve;
        bool unlocked;
    };
    const Case cases[] = {
        {"key item 82 set", [] { SetItemStock(item::HeipiFur, 5); }, item::HeipiFur, 255, 0, true},
        {"key item 93 added", [] { AddItemStock(item::GoldenHoney, 3); }, item::GoldenHoney, 255, 0,
         true},
        {"key item 98 added", [] { AddItemStock(item::WaterSpiritStone, 1); },
         item::WaterSpiritStone, 255, 0, true},
        {"key item 82 taken", [] { AddItemStock(item::HeipiFur, -10); }, item::HeipiFur, 255, 0,
         true},
        {"key item 82 removed", [] { RemoveItemStock(item::HeipiFur, 10); }, item::HeipiFur, 255, 0,
         true},
        {"106 set: one keepsake", [] { SetItemStock(item::NecklaceKeepsake, 7); },
         item::NecklaceKeepsake, 1, 0, true},
        {"106 set: 105 goes",
         [] {
             // Setting the keepsake after the necklace clears the necklace, leaving its stock at 0
             // and the item locked.
             SetItemStock(item::MothersNecklace, 1);
             SetItemStock(item::NecklaceKeepsake, 7);
         },
         item::MothersNecklace, 0, 0, false},
        {"105 set: key item", [] { SetItemStock(item::MothersNecklace, 1); }, item::MothersNecklace,
         255, 0, true},
        {"106 can be taken away", [] { RemoveItemStock(item::NecklaceKeepsake, 1); },
         item::NecklaceKeepsake, 0, 0, true},
        {"105 set: 106 goes", [] { SetItemStock(item::MothersNecklace, 1); },
         item::NecklaceKeepsake, 0, 0, false},
        {"reserve taken first",
         [] {
             // The reserve is taken before the rest. Removing 3 from stock 10 with reserve 4
             // leaves stock 7 and reserve 4 - 3 = 1.
             SetItemStock(item::FloraeFlowers, 10);
             SetItemReserve(item::FloraeFlowers, 4);
             RemoveItemStock(item::FloraeFlowers, 3);
         },
         item::FloraeFlowers, 7, 1, true},
        {"reserve used up",
         [] {
             // Removing 5 uses up all 4 of the reserve, so stock goes from 10 to 5 and reserve to
             // 0.
             SetItemStock(item::FloraeFlowers, 10);
             SetItemReserve(item::FloraeFlowers, 4);
             RemoveItemStock(item::FloraeFlowers, 5);
         },
         item::FloraeFlowers, 5, 0, true},
        {"never below 0",
         [] {
             // 3 - 9 stops at 0, and the reserve of 2 cannot stay above a stock of 0.
             SetItemStock(item::FloraeFlowers, 3);
             SetItemReserve(item::FloraeFlowers, 2);
             RemoveItemStock(item::FloraeFlowers, 9);
         },
         item::FloraeFlowers, 0, 0, true},
        {"add clamps at 99", [] { AddItemStock(item::FloraeFlowers, 250); }, item::FloraeFlowers,
         99, 0, true},
        {"add unlocks", [] { AddItemStock(item::Nightglow, 1); }, item::Nightglow, 1, 0, true},
        {"add below 0 clamps, reserve follows",
         [] {
             // 5 - 3 gives stock 2. The reserve of 5 is cut down to that new stock.
             SetItemStock(item::FloraeFlowers, 5);
             SetItemReserve(item::FloraeFlowers, 5);
             AddItemStock(item::FloraeFlowers, -3);
         },
         item::FloraeFlowers, 2, 2, true},
        {"set 0 does not unlock", [] { SetItemStock(item::Nightglow, 0); }, item::Nightglow, 0, 0,
         false},
        {"set keeps low 8 bits", [] { SetItemStock(item::Nightglow, 258); }, item::Nightglow, 2, 0,
         true},
        {"reserve up to the stock",
         [] {
             // Each IncreaseReserve adds one but stops at the stock, so three calls on stock 2
             // leave the reserve at 2.
             SetItemStock(item::FloraeFlowers, 2);
             IncreaseReserve(item::FloraeFlowers);
             IncreaseReserve(item::FloraeFlowers);
             IncreaseReserve(item::FloraeFlowers);
         },
         item::FloraeFlowers, 2, 2, true},
        {"reserve down to 0",
         [] {
             // DecreaseReserve stops at 0: from 1, two calls leave 0.
             SetItemStock(item::FloraeFlowers, 2);
             SetItemReserve(item::FloraeFlowers, 1);
             DecreaseReserve(item::FloraeFlowers);
             DecreaseReserve(item::FloraeFlowers);
         },
         item::FloraeFlowers, 2, 0, true},
    };
    // A new game may hold FloraeFlowers, so it is zeroed and locked first. The unlocked result
    // expected in its cases then comes only from the case's own calls.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InitGameState();
        SetItemStock(item::FloraeFlowers, 0);
        LockItem(item::FloraeFlowers);
        c.act();
        EXPECT_EQ(ItemStock(c.item), c.stock);
        EXPECT_EQ(ItemReserve(c.item), c.reserve);
        EXPECT_EQ(IsItemUnlocked(c.item), c.unlocked);
    }
}

// The tier depends on stock minus reserve. Adding the reserve of 2 to the stock makes the amount
// for sale equal each listed value. 0 gives tier 0, 1 gives 1, 2 or 3 give 2, 4 or 5 give 3, and 6
// or more give 4.
TEST_F(GameStateTest, StockTiersFollowTheUnitsForSale) {
    const int available[] = {0, 1, 2, 3, 4, 5, 6, 50};
    const int tier[] = {0, 1, 2, 2, 3, 3, 4, 4};
    for (int k = 0; k < 8; ++k) {
        SetItemStock(item::FloraeFlowers, available[k] + 2);
        SetItemReserve(item::FloraeFlowers, 2);
        EXPECT_EQ(StockTier(item::FloraeFlowers), tier[k]) << available[k];
    }
    SetItemStock(item::FloraeFlowers, 1);
    // Here stock minus reserve is 1 - 3 = -2.
    SetItemReserve(item::FloraeFlowers, 3);  // a reserve set above the stock still shows tier 0
    EXPECT_EQ(StockTier(item::FloraeFlowers), 0);
}

// Money stops at 9999999 at the top: 9999000 + 5000 gives 9999999 and not 10004000. It may go
// below zero, as with 100 - 250 = -150. Reputation is kept within 0 to 100 and condition within 0
// to 2.
TEST_F(GameStateTest, MoneyReputationConditionAndMessages) {
    SetMoney(9999000);
    AddMoney(5000);
    EXPECT_EQ(GameMoney(), 9999999);
    SetMoney(100);
    AddMoney(-250);
    EXPECT_EQ(GameMoney(), -150);
    AddMoney(INT32_MIN);  // stays negative instead of wrapping round
    EXPECT_LT(GameMoney(), 0);

    SetReputation(120);
    EXPECT_EQ(GameReputation(), 100);
    AddReputation(-150);
    EXPECT_EQ(GameReputation(), 0);

    SetCondition(1);
    AddCondition(5);
    EXPECT_EQ(GameCondition(), 2);
    AddCondition(-3);
    EXPECT_EQ(GameCondition(), 0);

    // There are three message places, and -1 marks an empty one. An id already held is not added
    // again, which is why the second 70 and the last 5 change nothing. A new id takes the first
    // empty place.
    ClearCustomerMessages();
    AddCustomerMessage(70);
    AddCustomerMessage(70);
    AddCustomerMessage(5);
    EXPECT_EQ(CustomerMessage(0), 70);
    EXPECT_EQ(CustomerMessage(1), 5);
    EXPECT_EQ(CustomerMessage(2), -1);
    AddCustomerMessage(6);
    AddCustomerMessage(7);  // full: dropped
    EXPECT_EQ(CustomerMessage(2), 6);
    AddCustomerMessage(5);
    EXPECT_EQ(CustomerMessage(0), 70);
    EXPECT_EQ(CustomerMessage(1), 5);
    EXPECT_EQ(CustomerMessage(2), 6);
}

TEST_F(GameStateTest, SlotsPricesAndDailyRecords) {
    SetSlotItem(2, item::BlackCatBroom);
    // ItemSlot returns the highest slot index holding the item, or -1 when no slot holds it.
    EXPECT_EQ(ItemSlot(item::BlackCatBroom), 5);  // slot 5 shows it too: the higher slot wins
    SetSlotItem(5, kNoItem);
    EXPECT_EQ(ItemSlot(item::BlackCatBroom), 2);
    EXPECT_EQ(ItemSlot(item::Panacea), -1);

    EXPECT_EQ(SalePrice(0, item::VigourPerfume), 60);
    EXPECT_EQ(SalePrice(1, item::VigourPerfume), 90);
    EXPECT_EQ(SalePrice(1, item::VitaminPotion), 127);  // 170 x 3 / 4, rounded down
    EXPECT_EQ(SalePrice(9, item::VigourPerfume), 120);

    // The sold count is one byte, so 250 + 10 = 260 wraps to 4. Revenue is a 32-bit int, so 120 +
    // 60 stays 180.
    AddDailySoldCount(item::VigourPerfume, 4, 250);
    AddDailySoldCount(item::VigourPerfume, 4, 10);  // a byte: wraps
    EXPECT_EQ(DailySoldCount(item::VigourPerfume, 4), 4);
    AddDailyRevenue(item::VigourPerfume, 4, 120);
    AddDailyRevenue(item::VigourPerfume, 4, 60);
    EXPECT_EQ(DailyRevenue(item::VigourPerfume, 4), 180);

    // Days outside the year are never written and read as 0.
    std::vector<std::uint8_t> before = Image();
    // Days 288, -1 and 300 lie outside 0 to 287, so these writes are skipped. Visitors on day 288
    // are not counted either. SetGameDay(0) restores the day field, so the two images can compare
    // equal.
    AddDailySoldCount(item::VigourPerfume, 288, 1);
    AddDailySoldCount(item::VigourPerfume, -1, 1);
    AddDailyRevenue(item::VigourPerfume, 300, 1);
    SetGameDay(288);
    AddVisitor();
    SetGameDay(0);
    EXPECT_EQ(Image(), before);
    EXPECT_EQ(DailySoldCount(item::VigourPerfume, 288), 0);
    EXPECT_EQ(DailyVisitors(-1), 0);
    AddVisitor();
    EXPECT_EQ(DailyVisitors(0), 1);
}

// Each call raises at most one level and takes 100 off the experience. 30 + 250 = 280 becomes
// level 6 with 180, and adding 0 then gives level 7 with 80. The call returns LevelUnlocks of the
// new level and unlocks that item.
TEST_F(GameStateTest, ExperienceRaisesOneLevelPerCall) {
    SetGameLevel(5);
    SetExperience(30);
    EXPECT_EQ(AddExperience(250), LevelUnlocks[6]);
    EXPECT_EQ(GameLevel(), 6);
    EXPECT_EQ(GameExperience(), 180);
    EXPECT_TRUE(IsItemUnlocked(LevelUnlocks[6]));
    EXPECT_EQ(AddExperience(0), LevelUnlocks[7]);
    EXPECT_EQ(GameLevel(), 7);
    EXPECT_EQ(GameExperience(), 80);
    EXPECT_EQ(AddExperience(19), kNoItem);
    EXPECT_EQ(GameExperience(), 99);

    // 90 + 50 = 140 reaches level 20, which is the top. There the experience is set to 0 and later
    // gains are ignored.
    SetGameLevel(19);
    SetExperience(90);
    EXPECT_EQ(AddExperience(50), item::RomancePotion);
    EXPECT_EQ(GameLevel(), 20);
    EXPECT_EQ(GameExperience(), 0);
    EXPECT_EQ(AddExperience(500), kNoItem);
    EXPECT_EQ(GameLevel(), 20);
    EXPECT_EQ(GameExperience(), 0);
}

TEST(GameStateInit, NewGameUnderScriptedDraws) {
    g_ClockHooks = {};
    // These values are left over from a previous game. The new game keeps BoostCountdown, but
    // MixHoursLeft must read 0.
    g_GameState.BoostCountdown = 17;
    g_GameState.MixJob = {item::VigourPerfume, 2, 20, 5};
    // Variant 0, then the new year's seeds of variant 0: 15 for goods 0, 10 for 59, 10 for 33.
    std::vector<int> draws = {0};
    // The draws take the values 0 to 34 in order. rnd.Done() then proves that InitGameState made
    // exactly 36 draws.
    for (int k = 0; k < 35; ++k) draws.push_back(k);
    test::ScriptedRandom rnd(draws);
    InitGameState();
    EXPECT_TRUE(rnd.Done());

    EXPECT_EQ(GameVariant(), 0);
    EXPECT_EQ(GameDay(), 0);
    EXPECT_EQ(GameHour(), 8);
    EXPECT_EQ(GameCondition(), 0);
    EXPECT_EQ(GameLevel(), 1);
    EXPECT_EQ(GameExperience(), 30);
    EXPECT_EQ(GameMoney(), 1000);
    EXPECT_EQ(GameReputation(), 10);
    EXPECT_EQ(MixHoursLeft(), 0);
    EXPECT_EQ(RepDecayCount(), 0);
    EXPECT_EQ(BoostCountdown(), 17);  // carried over
    for (int i = 0; i < 3; ++i) EXPECT_EQ(CustomerMessage(i), -1);
    for (int s = 0; s < 10; ++s) {
        EXPECT_EQ(SlotItem(s), InitialSlots[s]);
        EXPECT_EQ(YesterdaySlotItem(s), kNoItem);
        EXPECT_EQ(EveningSlotItem(s), kNoItem);
    }

    // Builds the expected tables from InitialUnlocks and InitialStock. The stock is (A + B) & 0xFF
    // with reserve B, and either table unlocks the item.
    int stock[kItemCount] = {}, reserve[kItemCount] = {};
    bool unlocked[kItemCount] = {};
    for (ItemId id : InitialUnlocks) unlocked[id.Number()] = true;
    for (const InitialStockEntry& e : InitialStock) {
        stock[e.Item.Number()] = (e.A + e.B) & 0xFF;
        reserve[e.Item.Number()] = e.B;
        unlocked[e.Item.Number()] = true;
    }
    for (ItemId i : AllItems()) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ItemStock(i), stock[i.Number()]);
        EXPECT_EQ(ItemReserve(i), reserve[i.Number()]);
        EXPECT_EQ(IsItemUnlocked(i), unlocked[i.Number()]);
    }
    EXPECT_EQ(ItemStock(item::HeipiFur), 255);
    EXPECT_EQ(ItemStock(item::NecklaceKeepsake), 1);
    EXPECT_EQ(ItemStock(item::VigourScentBottle), 10);
    EXPECT_EQ(ItemReserve(item::VigourScentBottle), 2);

    // Each popularity equals the number of draws given to that item. The scripted values become
    // cell indices, so goods 0 takes 0 to 14, goods 59 takes 15 to 24 and goods 33 takes 25 to 34.
    // That is why cells 14, 15 and 34 are set.
    EXPECT_EQ(FashionOf(item::VigourScentBottle).Popularity(), 15);
    EXPECT_EQ(FashionOf(item::Remedy).Popularity(), 10);
    EXPECT_EQ(FashionOf(item::WarmRoomSpellPotion).Popularity(), 10);
    EXPECT_EQ(FashionOf(item::VigourScentBottle).CellState(14), 1);
    EXPECT_EQ(FashionOf(item::Remedy).CellState(15), 1);
    EXPECT_EQ(FashionOf(item::WarmRoomSpellPotion).CellState(34), 1);
    for (ItemId g : AllGoods()) {
        EXPECT_EQ(FashionOf(g).WantRate(), FashionParams[g.Number()][0][0].WantRate);
        EXPECT_EQ(FashionOf(g).ImmunePeriod(), FashionParams[g.Number()][0][0].ImmunePeriod);
        EXPECT_EQ(FashionOf(g).ImmuneTimer(), 0u);
    }
}

// A run under seed 2024 returns the image plus every fashion record. The second run comes after
// stock, sales, visitors and demand have been changed, and the match shows that InitGameState
// overwrites all of them.
TEST(GameStateInit, SameSeedSameGame) {
    g_ClockHooks = {};
    auto run = [] {
        ui::Srand(2024);
        InitGameState();
        std::vector<std::uint8_t> b = Image();
        for (const Fashion& f : Fashions) {
            std::uint8_t rec[kFashionRecordSize];
            f.SaveRecord(rec);
            b.insert(b.end(), rec, rec + sizeof rec);
        }
        return b;
    };
    std::vector<std::uint8_t> a = run();
    // Leave traces of a played game; the new game must not keep them.
    AddItemStock(item::Herb, 50);
    AddDailySoldCount(item::VigourPerfume, 2, 4);
    g_GameState.Visitors[10] = 5;
    SeedDemand(item::ReflectSpellPotion, 3);
    EXPECT_EQ(run(), a);
}
