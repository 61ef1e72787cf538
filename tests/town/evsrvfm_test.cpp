/*
 * Tests the debug event server's story state: 1024 flags grouped into named rows, countdown timers
 * that fire on a day change, 64 variables, ten day marks, four held order slots, and the 1048-byte
 * save block that stores all of them as little-endian words. EventStateTest builds a fresh
 * controller before it takes EventServerDbg, so each test starts from the state that construction
 * leaves. Its helpers read and write block words by byte offset. DebugStepTest runs under the
 * headless message pump, where a posted message presses Next Step while SetFlg waits in debug
 * mode.
 */
#include "town/Evsrvfm.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <tuple>
#include <utility>
#include <vector>

#include "core/Register.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "shop/GameState.h"
#include "tests/support/HeadlessApp.h"
#include "town/EvControler.h"
#include "town/Orders.h"

namespace {

class EventStateTest : public ::testing::Test {
protected:
    // Day 10 and hour 8 are fixed here, so a day mark set during a test reads back as 10.
    void SetUp() override {
        GameFlow = new TEvControler();
        ev = EventServerDbg;
        SetGameDay(10);
        SetGameHour(8);
    }
    // Only the controller is deleted here; ev is not deleted by the fixture.
    void TearDown() override {
        delete GameFlow;
        GameFlow = nullptr;
    }

    // Serialises the whole state into a fresh kEventSaveSize buffer. A failed save counts as a
    // test failure, and the buffer is still returned for comparison.
    std::vector<std::uint8_t> Save() const {
        std::vector<std::uint8_t> block(kEventSaveSize);
        EXPECT_TRUE(ev->SaveEventBlock(block.data(), block.size()));
        return block;
    }
    // No flag, timer, variable, mark or order: a block of zeros loaded.
    void ClearStoryState() const {
        const std::vector<std::uint8_t> zeros(kEventSaveSize);
        ASSERT_TRUE(ev->LoadEventBlock(zeros.data(), zeros.size()));
    }

    static std::int32_t I32At(const std::vector<std::uint8_t>& b, std::size_t off) {
        // The top byte is widened to unsigned before the 24-bit shift, so a byte of 0x80 or more
        // does not shift into int's sign bit. For example, FF FF FF 7F reads as 0x7FFFFFFF and FE
        // FF FF FF reads as -2.
        return static_cast<std::int32_t>(b[off] | b[off + 1] << 8 | b[off + 2] << 16 |
                                         static_cast<std::uint32_t>(b[off + 3]) << 24);
    }
    // Writes the low byte first, as the block stores every word; -2 becomes FE FF FF FF.
    static void PutI32(std::vector<std::uint8_t>& b, std::size_t off, std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) b[off + i] = static_cast<std::uint8_t>(u >> (8 * i));
    }
    // A held order as the save block stores it, words in their order.
    static void PutOrder(std::vector<std::uint8_t>& b, int slot, std::int32_t id,
                         std::int32_t client, std::int32_t item, std::int32_t flag) {
        const std::size_t off = kOrdersOffset + kOrderSlotSize * slot;
        // Each word first gets a distinct non-zero filler, such as 2003 for slot 1 word 3, so a
        // round trip shows that the words a test does not name survive too. Then id goes to word
        // 0, flag to word 6, item to word 7 and client to word 9.
        for (int w = 0; w < 15; ++w) PutI32(b, off + 4 * w, 1000 * (slot + 1) + w);
        PutI32(b, off + 0, id);
        PutI32(b, off + 24, flag);
        PutI32(b, off + 28, item);
        PutI32(b, off + 36, client);
    }

    TEventServerDbg* ev = nullptr;
};

// --- flags ---

TEST_F(EventStateTest, ControllerOpensEveryPlaceButHotSpringAndWizardHouse) {
    // Construction leaves the player inside the shop with nothing mixed. Every place-open flag
    // 96..159 is set except 138 and 139. Neither the last persistent flag (95) nor the first daily
    // flag is set.
    EXPECT_EQ(GameFlow->Place, place::ShopInside);
    EXPECT_TRUE(GameFlow->IsReady());
    EXPECT_EQ(GameFlow->MixedItem, kNoItem);
    for (int n = 96; n <= 159; ++n)
        EXPECT_EQ(ev->TestFlg(FlagId::FromNumber(n)), n != 138 && n != 139) << n;
    EXPECT_FALSE(ev->TestFlg(FlagOfRow(kPersistentFlags, 63)));
    EXPECT_FALSE(ev->TestFlg(kDailyFlags.First()));
}

// A row's flags are its own: an index past either end of a row is a fault that stops the
// program with a message (it never gives another flag, as flag 0 was once given without
// a word), and a map row outside 0..31 is no place; in a constant either does not
// compile (tests/compile/bare_names.cpp). A place outside the rows has no open or
// introduced flag (flag 0, never set): a damaged map may name one.
TEST_F(EventStateTest, ARowGivesItsOwnFlagsAndStopsOutside) {
    // Each row's expected size: the order row has 20 flags, the daily row 32, and the others 64.
    struct Case {
        const char* name;
        FlagRow row;
        int count;
    } const rows[] = {{"pictures and endings seen", kPersistentFlags, 64},
                      {"places open", kPlaceOpenFlags, 64},
                      {"the day's", kDailyFlags, 32},
                      {"places introduced", kPlaceIntroFlags, 64},
                      {"orders", kOrderFlags, 20}};
    for (const Case& c : rows) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.row.Count(), c.count);
        EXPECT_EQ(FlagOfRow(c.row, 0), c.row.First());
        EXPECT_TRUE(c.row.Holds(FlagOfRow(c.row, c.count - 1)));
        EXPECT_EQ(c.row.IndexOf(FlagOfRow(c.row, c.count - 1)), c.count - 1);
        // EXPECT_DEATH runs the call in a child process, so the stop does not end this test.
        // INT_MIN and INT_MAX must stop the program as well, not wrap into the row.
        for (int k : {-1, c.count, INT_MIN, INT_MAX})
            EXPECT_DEATH((void)FlagOfRow(c.row, k), "lumia: a flag past its row's ends") << k;
        // Flag 0 lies outside every row, so IndexOf answers -1 rather than an index.
        EXPECT_FALSE(c.row.Holds(flag::NeverSet));
        EXPECT_EQ(c.row.IndexOf(flag::NeverSet), -1);
    }
    // The rows do not overlap, and each named flag inside one is that row's.
    EXPECT_FALSE(kPersistentFlags.Holds(kPlaceOpenFlags.First()));
    EXPECT_FALSE(kPlaceOpenFlags.Holds(kDailyFlags.First()));
    // The persistent row starts at flag 32 (see PersistentFlagsAreFlagWordsOneAndTwo), so index 62
    // is flag 94.
    EXPECT_EQ(kPersistentFlags.IndexOf(flag::PrologueSeen), 62);
    EXPECT_EQ(kDailyFlags.IndexOf(flag::NightSearch), 3);
    EXPECT_EQ(PlaceIntroFlag(place::Lake), flag::IntroLake);
    EXPECT_EQ(PlaceOpenFlag(place::HotSpring), flag::HotSpringOpen);
    // Place numbers stop at 63, so 64 and INT_MAX fall back to flag 0, like a place of none.
    for (PlaceId p : {PlaceId::None(), PlaceId::FromNumber(64), PlaceId::FromNumber(INT_MAX)}) {
        EXPECT_EQ(PlaceOpenFlag(p), flag::NeverSet) << p;
        EXPECT_EQ(PlaceIntroFlag(p), flag::NeverSet) << p;
    }
    // The order catalogue and the order row line up by index.
    EXPECT_EQ(OrderCatalog[5].Flag, FlagOfRow(kOrderFlags, 5));
    // Map rows: a place is its map's row, the town's or the land's; outside 0..31, none.
    for (PlaceId p : {place::ShopFront, place::Outskirts, place::CastleGate, place::HomeRooms})
        EXPECT_EQ(TownNodePlace(MapNodeOf(p)), p) << p;
    for (PlaceId p : {place::LandTown, place::Lake, place::WizardHouseInside})
        EXPECT_EQ(LandNodePlace(MapNodeOf(p)), p) << p;
    // kPlaceRowCount - 1 is the last row that still round-trips through both map kinds.
    EXPECT_EQ(MapNodeOf(TownNodePlace(kPlaceRowCount - 1)), kPlaceRowCount - 1);
    EXPECT_TRUE(IsLandPlace(LandNodePlace(kPlaceRowCount - 1)));
    // Rows just outside 0..kPlaceRowCount-1, and INT_MAX, name no place in either map.
    for (int node : {-1, kPlaceRowCount, INT_MAX}) {
        EXPECT_TRUE(TownNodePlace(node).IsNone()) << node;
        EXPECT_TRUE(LandNodePlace(node).IsNone()) << node;
    }
}

// Flag 0 and every number past 1..1023, including both int extremes, must leave the whole block
// byte-identical.
TEST_F(EventStateTest, SetFlgOutsideOneTo1023ChangesAndShowsNothing) {
    // Debug mode is on, so a call that got past the range check would rename the command label.
    // The label still reading "Command" shows that none did.
    ev->m_CbxDbg->SetChecked(true);
    const auto before = Save();
    for (int n : {0, 1024, -1, -32, INT_MIN, INT_MAX}) {
        ev->SetFlg(FlagId::FromNumber(n), true);
        ev->SetFlg(FlagId::FromNumber(n), false);
    }
    EXPECT_EQ(Save(), before);
    EXPECT_EQ(ev->m_LblCommand->Caption(), "Command");  // as it was
    EXPECT_FALSE(ev->TestFlg(flag::NeverSet));
    EXPECT_FALSE(ev->TestFlg(FlagId::FromNumber(1024)));
    EXPECT_FALSE(ev->TestFlg(FlagId::FromNumber(-1)));
}

// Worked case for n = 500: word 15, bit 20, which is byte 62, bit 4 of the block. For n = 1023 it
// is byte 127, bit 7.
TEST_F(EventStateTest, SetFlgTouchesOneBitAndNamesItselfInDebugMode) {
    ev->m_CbxDbg->SetChecked(true);
    for (int n : {1, 31, 32, 500, 1023}) {
        // Bit n & 31 of little-endian word n >> 5: bit n & 7 of the block's byte n >> 3.
        auto expected = Save();
        expected[kEventFlagsOffset + (n >> 3)] |= static_cast<std::uint8_t>(1u << (n & 7));
        ev->SetFlg(FlagId::FromNumber(n), true);
        EXPECT_EQ(Save(), expected) << n;
        EXPECT_TRUE(ev->TestFlg(FlagId::FromNumber(n)));
        // In debug mode the label names the call as SetFlg, then the new value, then the number.
        EXPECT_EQ(ev->m_LblCommand->Caption(), "SetFlg1:" + std::to_string(n));
        ev->SetFlg(FlagId::FromNumber(n), false);
        EXPECT_FALSE(ev->TestFlg(FlagId::FromNumber(n)));
        EXPECT_EQ(ev->m_LblCommand->Caption(), "SetFlg0:" + std::to_string(n));
    }
}

TEST_F(EventStateTest, DayMarksAndVariablesOutOfRangeAreIgnored) {
    // A mark records the current game day, which is 10 from SetUp.
    ev->SetDayMark(mark::FeverBegan);
    ev->SetDayMark(mark::LovePotionNotice);
    EXPECT_EQ(DayMarks[mark::FeverBegan], 10);
    EXPECT_EQ(DayMarks[mark::LovePotionNotice], 10);
    const auto marks = DayMarks;
    // Valid marks are 0..9, so -1, 10 and INT_MAX are ignored by both set and clear.
    for (int k : {-1, 10, INT_MAX}) {
        ev->SetDayMark(MarkId::FromNumber(k));
        ev->ClearDayMark(MarkId::FromNumber(k));
    }
    EXPECT_EQ(DayMarks, marks);
    ev->ClearDayMark(mark::LovePotionNotice);
    EXPECT_EQ(DayMarks[mark::LovePotionNotice], 0);

    // Variables are 0..63. A write outside that range returns false, and a read outside it gives
    // 0, with no other variable touched.
    const VarId last = VarId::FromNumber(63);
    EXPECT_TRUE(ev->SetVariable(last, -7));
    EXPECT_EQ(ev->Variable(last), -7);
    const auto vars = ev->EventVariable;
    for (int i : {64, -1}) {
        EXPECT_FALSE(ev->SetVariable(VarId::FromNumber(i), 1));
        EXPECT_EQ(ev->Variable(VarId::FromNumber(i)), 0);
    }
    EXPECT_EQ(ev->EventVariable, vars);
}

// --- day change ---

TEST_F(EventStateTest, DayChangeClearsExactlyTheDailyFlags) {
    // Sets flags 158..193, which straddle the daily row. Only 160..191 are cleared by the day
    // change, while 158, 159 and 192, 193 stay set.
    for (int n = 158; n <= 193; ++n) ev->SetFlg(FlagId::FromNumber(n), true);
    ev->DayChange();
    for (int n = 158; n <= 193; ++n)
        EXPECT_EQ(ev->TestFlg(FlagId::FromNumber(n)), n < 160 || n > 191) << n;
}

// The virtual clock stands at 123456 ticks. The day change reseeds the generator from it, leaving
// the state at 456.
TEST_F(EventStateTest, DayChangeReseedsFromTheTickCount) {
    ui::VirtualClock clock(123456);
    ui::SetClock(&clock);
    ev->DayChange();
    EXPECT_EQ(ui::RandState(), 456u);
    // The clock lives on this stack frame, so it is unset before the test returns.
    ui::SetClock(nullptr);
}

TEST_F(EventStateTest, CountdownOfOneAndTwoDays) {
    ev->SetFlg(flag::GardenVisit4, true);
    ev->SetFlg(FlagId::FromNumber(600), true);
    // A timer holds the flag it watches, the days left and the flag to raise when it fires.
    ev->CountdownTimers[0] = {flag::GardenVisit4, 1, flag::GardenVisit5};
    ev->CountdownTimers[31] = {FlagId::FromNumber(600), 2, FlagId::FromNumber(601)};

    // The one-day timer fires: its flag is cleared, the follow-up is set and the slot is zeroed.
    // The two-day timer only drops to 1.
    ev->DayChange();
    EXPECT_FALSE(ev->TestFlg(flag::GardenVisit4));
    EXPECT_TRUE(ev->TestFlg(flag::GardenVisit5));
    EXPECT_EQ(ev->CountdownTimers[0], CountdownTimer{});
    EXPECT_TRUE(ev->TestFlg(FlagId::FromNumber(600)));
    EXPECT_FALSE(ev->TestFlg(FlagId::FromNumber(601)));
    EXPECT_EQ(ev->CountdownTimers[31],
              (CountdownTimer{FlagId::FromNumber(600), 1, FlagId::FromNumber(601)}));

    ev->DayChange();
    EXPECT_FALSE(ev->TestFlg(FlagId::FromNumber(600)));
    EXPECT_TRUE(ev->TestFlg(FlagId::FromNumber(601)));
    EXPECT_EQ(ev->CountdownTimers[31], CountdownTimer{});
}

// Timers as a damaged block might load them. A timer with 0 days left fires at once. A timer whose
// flag is out of range and whose days stand at INT_MIN still raises its follow-up. A timer with
// negative flags touches no flag. All three are then freed.
TEST_F(EventStateTest, CountdownWithOddLoadedFieldsStaysInsideTheFlags) {
    ev->SetFlg(FlagOfRow(kOrderFlags, 16), true);
    ev->CountdownTimers[1] = {FlagOfRow(kOrderFlags, 16), 0, flag::NeverSet};  // no follow-up flag
    ev->CountdownTimers[2] = {FlagId::FromNumber(2000), INT_MIN,
                              FlagOfRow(kOrderFlags, 18)};  // flag out of range, days at the bottom
    ev->CountdownTimers[3] = {FlagId::FromNumber(-5), 1, FlagId::FromNumber(-9)};
    // A slot whose flag is flag 0 counts as free: its days and follow-up are neither counted down
    // nor acted on.
    ev->CountdownTimers[4] = {flag::NeverSet, 1, FlagId::FromNumber(704)};  // free: untouched
    ev->DayChange();
    EXPECT_FALSE(ev->TestFlg(FlagOfRow(kOrderFlags, 16)));
    EXPECT_TRUE(ev->TestFlg(FlagOfRow(kOrderFlags, 18)));
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(ev->CountdownTimers[i], CountdownTimer{}) << i;
    EXPECT_EQ(ev->CountdownTimers[4], (CountdownTimer{flag::NeverSet, 1, FlagId::FromNumber(704)}));
    EXPECT_FALSE(ev->TestFlg(FlagId::FromNumber(704)));
}

// --- new game ---

TEST_F(EventStateTest, NewGameKeepsPersistentFlagsAndOpensPlaces) {
    // Flags 32, 60, 88, 94 and 95 are persistent. Flags 163 and 200 lie outside the kept rows, and
    // 684 is the first order flag. Flag 100 is a place flag cleared so the reset must reopen it.
    for (int n : {32, 60, 88, 94, 95, 200, 163, 684}) ev->SetFlg(FlagId::FromNumber(n), true);
    ev->SetFlg(FlagId::FromNumber(100), false);
    ev->CountdownTimers[5] = {FlagId::FromNumber(300), 3, FlagId::FromNumber(301)};
    ev->EventVariable[VarId::FromNumber(7)] = 9;
    DayMarks[mark::CocotteChosenDay] = 44;
    Orders[0].Id = 1;
    Orders[0].Flag = kOrderFlags.First();
    GameFlow->SetMixedItem(item::FloraePerfume);

    ev->NewGameReset();

    // Only the persistent flags set above survive the reset.
    for (int n = 32; n <= 95; ++n)
        EXPECT_EQ(ev->TestFlg(FlagId::FromNumber(n)),
                  n == 32 || n == 60 || n == 88 || n == 94 || n == 95)
            << n;
    // Places are reopened as on construction, with 138 and 139 left shut.
    for (int n = 96; n <= 159; ++n)
        EXPECT_EQ(ev->TestFlg(FlagId::FromNumber(n)), n != 138 && n != 139) << n;
    for (int n : {1, 31, 163, 200, 684, 1023})
        EXPECT_FALSE(ev->TestFlg(FlagId::FromNumber(n))) << n;
    // Flag words 0 and 5..31, outside both rows, are zero in the block.
    const auto block = Save();
    // Bytes 4..19 are words 1..4, which hold flags 32..159, the two rows a new game keeps.
    for (std::size_t off = kEventFlagsOffset; off < kCountdownOffset; ++off)
        if (off < 4 || off >= 20) {
            EXPECT_EQ(block[off], 0) << off;
        }
    for (const auto& t : ev->CountdownTimers) EXPECT_EQ(t, CountdownTimer{});
    for (auto v : ev->EventVariable) EXPECT_EQ(v, 0);
    for (auto m : DayMarks) EXPECT_EQ(m, 0);
    for (const auto& o : Orders) EXPECT_EQ(o, OrderSlot{});
    EXPECT_EQ(GameFlow->MixedItem, kNoItem);
}

// --- save block ---

TEST_F(EventStateTest, SaveBlockGoldenBytesAtEveryOffset) {
    // Starting from all zeros means any non-zero byte below comes from a value set in this test.
    ClearStoryState();
    ev->SetFlg(FlagId::FromNumber(1), true);  // word 0, byte 0 bit 1
    ev->SetFlg(FlagId::FromNumber(40),
               true);  // word 1, byte 1 bit 0 (register: bare, the layout's bit)
    ev->SetFlg(FlagId::FromNumber(1023), true);  // word 31, top bit
    // GardenVisit4 and GardenVisit5 are flags 500 and 501, as the words at offsets 128 and 136
    // show.
    ev->CountdownTimers[0] = {flag::GardenVisit4, 2, flag::GardenVisit5};
    // Values out of every range are still stored word for word: -1 becomes FF FF FF FF.
    ev->CountdownTimers[31] = {FlagId::FromNumber(-1), 0x01020304, FlagId::FromNumber(0x7FFFFFFF)};
    ev->EventVariable[var::FlowerGiftCount] = 0x11223344;  // variable 0
    ev->EventVariable[VarId::FromNumber(63)] = -2;
    DayMarks[mark::FeverBegan] = 96;         // mark 0
    DayMarks[mark::LovePotionNotice] = 287;  // mark 9
    // The aggregate fields follow the block's word order. In it, the order flag lands in word 6 as
    // 684 and WishStone lands in word 7 as 23.
    Orders[0] = {1,  10000, 280, 292,         0, 0, FlagOfRow(kOrderFlags, 0), item::WishStone,
                 20, 0,     5,   {0, 0, 0, 0}};
    Orders[3] = {22,
                 0,
                 3,
                 10,
                 0,
                 1,
                 flag::LovePotionCommission,
                 item::VigourScentBottle,
                 1,
                 6,
                 0,
                 {1, 2, 3, 0x0A0B0C0D}};

    const auto b = Save();
    ASSERT_EQ(b.size(), 1048u);
    // Flag 1 sets byte 0 to 0x02, and flag 40 (40 >> 3 = 5) sets byte 5, bit 0.
    const std::vector<std::uint8_t> flagsHead = {0x02, 0, 0, 0, 0, 0x01, 0, 0};
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin(), b.begin() + 8), flagsHead);
    EXPECT_EQ(b[124], 0);
    EXPECT_EQ(b[127], 0x80);
    // Timers start at offset 128, 12 bytes each: flag, days left, follow-up.
    EXPECT_EQ(I32At(b, 128), 500);
    EXPECT_EQ(I32At(b, 132), 2);
    EXPECT_EQ(I32At(b, 136), 501);
    EXPECT_EQ(I32At(b, 140), 0);
    const std::vector<std::uint8_t> lastTimer = {0xFF, 0xFF, 0xFF, 0xFF, 0x04, 0x03,
                                                 0x02, 0x01, 0xFF, 0xFF, 0xFF, 0x7F};
    // Timer 31 starts at 128 + 31 * 12 = 500.
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 500, b.begin() + 512), lastTimer);
    const std::vector<std::uint8_t> firstVar = {0x44, 0x33, 0x22, 0x11};
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 512, b.begin() + 516), firstVar);
    // Variables span 512..767, so variable 63 sits at 512 + 63 * 4 = 764.
    EXPECT_EQ(I32At(b, 764), -2);
    // Marks span 768..807, so mark 9 is at 768 + 9 * 4 = 804.
    EXPECT_EQ(I32At(b, 768), 96);
    EXPECT_EQ(I32At(b, 804), 287);
    // Orders start at 808, 60 bytes (15 words) per slot.
    const std::int32_t order0[15] = {1, 10000, 280, 292, 0, 0, 684, 23, 20, 0, 5, 0, 0, 0, 0};
    for (int w = 0; w < 15; ++w) EXPECT_EQ(I32At(b, 808 + 4 * w), order0[w]) << w;
    // Slots 1 and 2 (bytes 868..987) were never filled and stay zero.
    for (std::size_t off = 868; off < 988; ++off) EXPECT_EQ(b[off], 0) << off;
    // LovePotionCommission is stored as flag 549, and VigourScentBottle as item 0.
    const std::int32_t order3[15] = {22, 0, 3, 10, 0, 1, 549, 0, 1, 6, 0, 1, 2, 3, 0x0A0B0C0D};
    for (int w = 0; w < 15; ++w) EXPECT_EQ(I32At(b, 988 + 4 * w), order3[w]) << w;
    // The block's last byte is the top byte of slot 3's last word.
    EXPECT_EQ(b[1047], 0x0A);
}

// Flags, timers, variables and marks get seed-77 random bytes, since any value there must
// round-trip. Orders get valid ids, clients and items, because a load frees orders that name
// unknown ones.
TEST_F(EventStateTest, SaveBlockRoundTripIsByteIdentical) {
    std::vector<std::uint8_t> block(kEventSaveSize);
    ui::Srand(77);
    for (std::size_t i = 0; i < kOrdersOffset; ++i)
        block[i] = static_cast<std::uint8_t>(ui::Rand());
    PutOrder(block, 0, 3, 0, 47, 686);
    PutOrder(block, 1, 21, 6, 63, 548);
    PutOrder(block, 2, 1, 3, 106, 684);
    PutOrder(block, 3, 22, 5, 0, 549);
    GameFlow->SetMixedItem(item::ComfortBath);

    // Loading also clears the mixed item, which is not part of the block.
    ASSERT_TRUE(ev->LoadEventBlock(block.data(), block.size()));
    EXPECT_EQ(GameFlow->MixedItem, kNoItem);
    EXPECT_EQ(Save(), block);
    EXPECT_EQ(Orders[1].Id, 21);
    EXPECT_EQ(Orders[1].Client, 6);
    // Timer 3 starts at 128 + 3 * 12 = 164, and its day count is the word after the flag.
    EXPECT_EQ(ev->CountdownTimers[3].DaysLeft, I32At(block, 128 + 36 + 4));
    // Offset 776 is mark 2.
    EXPECT_EQ(DayMarks[mark::PurificationDay], I32At(block, 776));
}

TEST_F(EventStateTest, LoadFreesOrdersNamingUnknownIdsClientsOrItems) {
    std::vector<std::uint8_t> block(kEventSaveSize);
    // The shown cases place valid ids at 1..22, clients at 0..6 and items at 0..106.
    PutOrder(block, 0, 23, 0, 1, 684);   // id past the catalogue
    PutOrder(block, 1, 5, 2, 4, 688);    // good
    PutOrder(block, 2, 2, 7, 15, 685);   // client past the table
    PutOrder(block, 3, 6, 1, 107, 689);  // item past the catalogue
    ASSERT_TRUE(ev->LoadEventBlock(block.data(), block.size()));
    // The one good order is moved up into slot 0.
    EXPECT_EQ(Orders[0].Id, 5);
    EXPECT_EQ(Orders[0].Flag, FlagOfRow(kOrderFlags, 4));
    for (int i = 1; i < 4; ++i) EXPECT_EQ(Orders[i], OrderSlot{}) << i;

    // Id 0, a negative id, a negative client and a negative item are each freed as well.
    for (auto [id, client, item] : {std::tuple{0, 0, 0}, {-1, 0, 0}, {1, -1, 0}, {1, 0, -1}}) {
        std::vector<std::uint8_t> one(kEventSaveSize);
        PutOrder(one, 0, id, client, item, 684);
        ASSERT_TRUE(ev->LoadEventBlock(one.data(), one.size()));
        EXPECT_EQ(Orders[0], OrderSlot{}) << id << " " << client << " " << item;
    }
}

TEST_F(EventStateTest, LoadOfWrongSizeChangesNothing) {
    ev->SetFlg(FlagId::FromNumber(300), true);
    DayMarks[mark::BlindnessDay] = 5;
    Orders[0].Id = 2;
    GameFlow->SetMixedItem(item::VigourPerfume);
    const auto before = Save();
    // The buffer is one byte longer, so both the short and the long size can be passed over real
    // memory.
    std::vector<std::uint8_t> block(kEventSaveSize + 1, 0xFF);
    // A size one short, a size one long, and a null buffer are each refused before any state
    // changes.
    EXPECT_FALSE(ev->LoadEventBlock(block.data(), kEventSaveSize - 1));
    EXPECT_FALSE(ev->LoadEventBlock(block.data(), kEventSaveSize + 1));
    EXPECT_FALSE(ev->LoadEventBlock(nullptr, kEventSaveSize));
    EXPECT_EQ(Save(), before);
    EXPECT_EQ(GameFlow->MixedItem, item::VigourPerfume);
    // A save into a short buffer fails without writing its first byte.
    EXPECT_FALSE(ev->SaveEventBlock(block.data(), kEventSaveSize - 1));
    EXPECT_EQ(block[0], 0xFF);
}

TEST_F(EventStateTest, PersistentFlagsAreFlagWordsOneAndTwo) {
    // Two words of persistent flags make 8 bytes, inside the 1048-byte block.
    EXPECT_EQ(TEventServerDbg::PersistentFlagsSize(), 8);
    EXPECT_EQ(TEventServerDbg::EventSaveSize(), 1048);
    ClearStoryState();
    ev->SetFlg(FlagId::FromNumber(31), true);
    // Flags 31 and 96 sit just outside the row, so they must not appear in the 8 bytes.
    ev->SetFlg(kPersistentFlags.First(), true);
    ev->SetFlg(FlagOfRow(kPersistentFlags, 63), true);
    ev->SetFlg(FlagId::FromNumber(96), true);
    std::uint8_t out[8];
    ASSERT_TRUE(ev->GetPersistentFlags(out, sizeof out));
    const std::uint8_t expected[8] = {0x01, 0, 0, 0, 0, 0, 0, 0x80};
    EXPECT_EQ(std::memcmp(out, expected, 8), 0);

    // Byte 3 bit 6 is flag 32 + 30 = 62, and byte 4 bit 0 is flag 64.
    const std::uint8_t in[8] = {0, 0, 0, 0x40, 0x01, 0, 0, 0};  // flags 62 and 64
    ASSERT_TRUE(ev->PutPersistentFlags(in, sizeof in));
    // A put replaces the whole row: flags 32 and 95, set earlier, are cleared.
    for (int n = 32; n <= 95; ++n)
        EXPECT_EQ(ev->TestFlg(FlagId::FromNumber(n)), n == 62 || n == 64) << n;
    EXPECT_TRUE(ev->TestFlg(FlagId::FromNumber(31)));
    EXPECT_TRUE(ev->TestFlg(FlagId::FromNumber(96)));
    // A put with 7 bytes fails and leaves the row as the last put wrote it.
    EXPECT_FALSE(ev->PutPersistentFlags(expected, 7));
    EXPECT_TRUE(ev->TestFlg(flag::EmbracePictureSeen));
}

TEST_F(EventStateTest, SetMixedItemKeepsOnlyGoodsIds) {
    // Goods ids 0..63 are kept. Anything else is stored as number -1, the same as no item.
    for (auto [id, stored] : {std::pair{0, 0}, {63, 63}, {64, -1}, {-5, -1}}) {
        GameFlow->SetMixedItem(ItemId::FromNumber(id));
        EXPECT_EQ(GameFlow->MixedItem.Number(), stored) << id;
    }
}

}  // namespace

namespace {

// Presses "Next Step" from inside the pump, after looking at what the step shows.
struct NextStepPresser : ui::MessageTarget {
    std::vector<std::string> shown;
    std::vector<bool> flagSeen;
    // Runs inside the pump while SetFlg waits. It records what the wait shows, then presses Next
    // Step, which lets SetFlg return.
    void HandlePostedMessage(const ui::Message&) override {
        shown.push_back(EventServerDbg->m_LblCommand->Caption());
        flagSeen.push_back(EventServerDbg->TestFlg(FlagId::FromNumber(5)));
        EventServerDbg->m_BtnNxtClick();
    }
};

class DebugStepTest : public test::HeadlessTest {
protected:
    void SetUp() override { GameFlow = new TEvControler(); }
    void TearDown() override {
        delete GameFlow;
        GameFlow = nullptr;
    }
};

TEST_F(DebugStepTest, SetFlgWaitsForNextStepInDebugMode) {
    NextStepPresser presser;
    EventServerDbg->m_CbxDbg->SetChecked(true);
    // The message is posted before the call, so it is already pending when SetFlg starts pumping.
    headless.App().PostMessage(&presser, ui::WM_USER);
    EventServerDbg->SetFlg(FlagId::FromNumber(5), true);
    // The caption is shown and the flag already set before the wait ends.
    EXPECT_EQ(presser.shown, (std::vector<std::string>{"SetFlg1:5"}));
    EXPECT_EQ(presser.flagSeen, (std::vector<bool>{true}));
    EXPECT_EQ(EventServerDbg->m_Step, 1);

    // With debug mode off, SetFlg does not pump, so no press is needed. The step count reads 0 and
    // the label keeps its last caption.
    EventServerDbg->m_CbxDbg->SetChecked(false);  // no wait at all: nothing is pending to press it
    EventServerDbg->SetFlg(FlagId::FromNumber(5), false);
    EXPECT_EQ(EventServerDbg->m_Step, 0);
    EXPECT_EQ(EventServerDbg->m_LblCommand->Caption(), "SetFlg1:5");
}

}  // namespace
