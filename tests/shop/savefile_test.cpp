/*
 * Checks the slot and system save files byte by byte. Each test works in a fresh temporary program
 * folder and fills the global game state. It then calls SaveGame, LoadGame, PeekSaveSlot,
 * SaveSystemFile or LoadSystemFile, and either reads the written files back or writes damaged ones
 * in. Image() builds the slot image straight from memory, so comparing it before and after a load
 * shows whether memory changed at all. The rename hook lets a test stop or interrupt a save
 * between its temporary file and the rename, and TearDown clears it again; slot n lives in
 * QDV(n+1).QDV and the system file in QDV0.QDV.
 */
#include "shop/Savefile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "core/Register.h"
#include "platform/Big5.h"
#include "platform/Files.h"
#include "platform/Random.h"
#include "platform/sdl/SdlBackend.h"
#include "shop/Calendar.h"
#include "shop/Fashion.h"
#include "shop/GameState.h"
#include "shop/Market.h"
#include "shop/Mixing.h"
#include "town/EvControler.h"
#include "town/Evsrvfm.h"
#include "town/Orders.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads the 32-bit value at byte offset at with ui::LoadI32; at + 4 must not pass the end of b.
std::int32_t I32At(const Bytes& b, std::size_t at) { return ui::LoadI32(b.data() + at); }

// A fresh game in an empty program folder of its own.
class SaveFileTest : public ::testing::Test {
protected:
    // Each test gets its own folder from mkdtemp, which fills in the XXXXXX of tmpl in place. The
    // saves land there because the program folder points at it. The fixed seed makes the random
    // year of EveryDayOfAYearPassesTheChecks the same on every run.
    void SetUp() override {
        oldFolder_ = ui::ProgramFolder();
        std::string tmpl = (fs::temp_directory_path() / "lumia-save-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        ui::SetProgramFolder(dir_.string());
        ui::Srand(7);
        // EverUnlocked is global and is cleared here by hand, so unlocks from an earlier test do
        // not reach this test's system file.
        for (std::uint8_t& b : EverUnlocked) b = 0;
        InitGameState();
        // The loader writes GameFlow->MixedItem (see SaveLoadSaveIsByteIdentical), so a controller
        // has to exist; the fixture owns it and deletes it in TearDown.
        flow_ = new TEvControler();
        GameFlow = flow_;
    }
    void TearDown() override {
        // The hook is cleared first, so a test that stopped half way leaves no hook for the next
        // one; the program folder is set back before the temporary folder is removed.
        SetSaveRenameHook(nullptr);
        GameFlow = nullptr;
        delete flow_;
        ui::SetProgramFolder(oldFolder_);
        fs::remove_all(dir_);
    }

    // Returns the whole file as bytes; a file that is missing gives an empty vector.
    Bytes ReadBack(const std::string& name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    // Truncates, so a shorter damaged image fully replaces a longer file left by an earlier case.
    void WriteOut(const std::string& name, const Bytes& b) const {
        std::ofstream out(dir_ / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
    // The slot image of what is in memory now, with no file touched; tests compare it to see
    // whether a load changed anything.
    static Bytes Image() {
        Bytes b(kSlotFileSize);
        BuildSlotImage(b.data());
        return b;
    }
    // Lists names in directory order, unsorted; used to check that no temporary file is left
    // behind.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_))
            names.push_back(e.path().filename().string());
        return names;
    }

    // A game with something in every part of the slot image.
    static void FillGame() {
        // Every value set here sits at an offset that SlotFileHoldsEachPartAtItsOffset reads back,
        // and each lies inside the ranges the loader checks, so the filled game also loads again.
        SetGameDay(123);
        SetGameHour(21);
        SetCondition(1);
        SetGameLevel(7);
        SetMoney(456789);
        SetReputation(55);
        AddCustomerMessage(70);
        SetMarketItem(2, item::Glowstone);
        SetMarketStock(2, 61);
        SetItemStock(item::FloraePerfume, 42);
        SetItemReserve(item::FloraePerfume, 3);
        AddDailySoldCount(item::FloraePerfume, 123, 9);
        AddDailyRevenue(item::FloraePerfume, 123, 0x9C41);  // 250 units at 160 and one more
        SetSlotItem(4, item::FloraePerfume);
        StartMixJob(item::BlackCatJuice, 2, 20);
        // Reserved and pad bytes are made non-zero to show they are saved and loaded as they are,
        // not written out as zero.
        g_GameState.Reserved[0] = 0x5A;
        g_GameState.Reserved[127] = 0xA5;
        g_GameState.MarketPad[1] = 0x11;
        g_GameState.ItemStates[9].Pad1[2] = 0x22;
        // For goods 7 this puts 1 at record byte 3 and 5 at byte 64 + 3, which the offset test
        // reads back.
        FashionOf(item::ComfortBath).SetCell(3, 1, 5);
        FashionOf(item::GlacierPebble).SetCell(63, 2, 4);
        EventServerDbg->SetFlg(flag::GardenVisit4, true);
        EventServerDbg->SetFlg(FlagOfRow(kPersistentFlags, 8), true);
        EventServerDbg->EventVariable[var::GardenVisitCount] = -77;
        // Countdown 1 clears flag 600 after 2 days and sets flag 601; its three ints land at event
        // block +140, +144 and +148.
        EventServerDbg->CountdownTimers[1] = {FlagId::FromNumber(600), 2, FlagId::FromNumber(601)};
        DayMarks[mark::LovePotionNotice] = 111;
        // Order 0 is reset before it is filled, so no field from the new game remains; its flag,
        // FlagOfRow(kOrderFlags, 1), is saved as 685.
        Orders[0] = OrderSlot{};
        Orders[0].Id = 2;
        Orders[0].Reward = 1200;
        Orders[0].AcceptedDay = 120;
        Orders[0].Deadline = 132;
        Orders[0].Flag = FlagOfRow(kOrderFlags, 1);
        Orders[0].Item = item::BlackCatWand;
        Orders[0].Quantity = 10;
        Orders[0].Client = 1;
        Orders[0].Spare = 2;
    }

    TEvControler* flow_ = nullptr;
    fs::path dir_;
    std::string oldFolder_;
};

TEST_F(SaveFileTest, SlotFileHoldsEachPartAtItsOffset) {
    FillGame();
    ASSERT_TRUE(SaveGame(0));
    EXPECT_EQ(SlotFileName(0), "QDV1.QDV");
    EXPECT_EQ(SlotFileName(5), "QDV6.QDV");
    const Bytes f = ReadBack("QDV1.QDV");
    // The layout is 185836 bytes. Header ints start at 0, the market at 1196, and 1448-byte item
    // records at 1208. Exhibition slots and the mixing job start at 156144, reserved bytes at
    // 156180, and 441-byte fashion records at 156308. The event block starts at 184532, followed
    // by zeros from 185580 to the end.
    ASSERT_EQ(f.size(), 185836u);

    EXPECT_EQ(I32At(f, 4), 123);
    EXPECT_EQ(I32At(f, 8), 21);
    EXPECT_EQ(I32At(f, 12), 1);
    EXPECT_EQ(I32At(f, 16), 7);
    EXPECT_EQ(I32At(f, 24), 456789);
    EXPECT_EQ(I32At(f, 28), 55);
    EXPECT_EQ(I32At(f, 32), 70);
    // The second customer-message entry holds -1, as only one message was added.
    EXPECT_EQ(I32At(f, 36), -1);
    EXPECT_EQ(f[1196 + 2 * 2], 94);  // market offer 2
    EXPECT_EQ(f[1196 + 2 * 2 + 1], 61);
    EXPECT_EQ(f[1207], 0x11);
    // Item 5 is FloraePerfume, and its record starts at 1208 + 1448*5 = 8448. Byte 0 holds stock
    // and byte 1 the reserve, then one sold-count byte per day from byte 2. A 32-bit revenue per
    // day follows from 292, and the unlocked byte is at 1444.
    const std::size_t item5 = 1208 + 1448 * 5;
    EXPECT_EQ(f[item5], 42);
    EXPECT_EQ(f[item5 + 1], 3);
    EXPECT_EQ(f[item5 + 2 + 123], 9);
    EXPECT_EQ(ui::LoadU32(f.data() + item5 + 292 + 4 * 123), 0x9C41u);
    EXPECT_EQ(f[item5 + 1444], 1);
    EXPECT_EQ(f[1208 + 1448 * 9 + 1447], 0x22);
    // Exhibition slot 4 holds item number 5, and slot 0 is empty as -1.
    EXPECT_EQ(static_cast<std::int8_t>(f[156144 + 4]), 5);
    EXPECT_EQ(static_cast<std::int8_t>(f[156144]), -1);
    // The job's four bytes are goods number 12, 2 batches, a yield of 20, and the hour byte that
    // the damage case "more hours than its recipe" changes.
    const std::uint8_t job[] = {12, 2, 20, 2};
    EXPECT_TRUE(std::equal(job, job + 4, f.begin() + 156176));
    EXPECT_EQ(f[156180], 0x5A);
    EXPECT_EQ(f[156180 + 127], 0xA5);

    // Each of the 64 goods records is compared against what FashionOf writes for it, so the file
    // keeps the in-memory record format.
    for (int g = 0; g < 64; ++g) {
        std::uint8_t rec[441];
        FashionOf(ItemId::FromNumber(g)).SaveRecord(rec);
        ASSERT_TRUE(std::equal(rec, rec + 441, f.begin() + 156308 + 441 * g)) << "goods " << g;
    }
    EXPECT_EQ(f[156308 + 441 * 7 + 3], 1);
    EXPECT_EQ(f[156308 + 441 * 7 + 64 + 3], 5);
    EXPECT_EQ(f[156308 + 441 * 63 + 63], 2);

    // The event block holds 128 bytes of flag bits packed 32 to a word (flag 500 = 15*32 + 20),
    // countdowns from +128 in 12-byte entries, event variables from +512, day marks from +768 and
    // orders from +808 in 60-byte records.
    const std::size_t ev = 184532;
    EXPECT_EQ(ui::LoadU32(f.data() + ev + 4 * 15), 1u << 20);       // flag 500
    EXPECT_NE(ui::LoadU32(f.data() + ev + 4 * 1) & (1u << 8), 0u);  // flag 40
    EXPECT_EQ(I32At(f, ev + 128 + 12 + 0), 600);
    EXPECT_EQ(I32At(f, ev + 128 + 12 + 8), 601);
    EXPECT_EQ(I32At(f, ev + 512 + 4 * 3), -77);
    EXPECT_EQ(I32At(f, ev + 768 + 4 * 9), 111);
    EXPECT_EQ(I32At(f, ev + 808), 2);
    // Flag 685 is FlagOfRow(kOrderFlags, 1), so row 0 of the order flags is 684.
    EXPECT_EQ(I32At(f, ev + 808 + 24), 685);
    EXPECT_EQ(I32At(f, ev + 808 + 60), 0);  // second order slot free

    // The last 256 bytes, 185580 to 185835, must all be zero.
    for (std::size_t i = 185580; i < f.size(); ++i) ASSERT_EQ(f[i], 0) << "tail byte " << i;
}

TEST_F(SaveFileTest, SaveLoadSaveIsByteIdentical) {
    FillGame();
    ASSERT_TRUE(SaveGame(0));
    const Bytes saved = ReadBack("QDV1.QDV");

    // Another game in memory, then the slot back.
    InitGameState();
    EventServerDbg->NewGameReset();
    GameFlow->MixedItem = item::BlackCatJuice;
    g_GameState.Reserved[0] = 0;
    // The image has to differ before the load; otherwise a load that did nothing would still pass.
    ASSERT_NE(Image(), saved);

    ASSERT_TRUE(LoadGame(0));
    EXPECT_EQ(GameDay(), 123);
    EXPECT_EQ(GameMoney(), 456789);
    EXPECT_EQ(Orders[0].Flag, FlagOfRow(kOrderFlags, 1));
    // The loaded game starts with no mixed item, whatever was set before.
    EXPECT_EQ(GameFlow->MixedItem, kNoItem);
    ASSERT_TRUE(SaveGame(3));
    // Written to another slot and compared whole: every byte survives the round trip, reserved
    // ones included.
    EXPECT_EQ(ReadBack("QDV4.QDV"), saved);
}

// With a save folder apart from the game folder (the generated folder's saves), the
// slots and the system file are written there, the folder made by the first save, and
// read back from there; nothing goes into the game folder.
TEST_F(SaveFileTest, SavesGoToTheSaveFolderMadeByTheFirstSave) {
    // The save folder does not exist yet; the first save must create it.
    const fs::path saves = dir_ / "user" / "lumia";
    ui::SetSaveFolder(saves.string());
    FillGame();
    const bool saved = SaveGame(1) && SaveSystemFile();
    std::int32_t day = 0, money = 0;
    const bool peeked = PeekSaveSlot(1, day, money);
    InitGameState();
    const bool loaded = LoadGame(1) && LoadSystemFile();
    // The folder is reset before any ASSERT, so a failed check cannot leave the save folder set
    // for later tests.
    ui::SetSaveFolder("");
    ASSERT_TRUE(saved);
    EXPECT_EQ(fs::file_size(saves / "QDV2.QDV"), 185836u);
    // The system file is 115 bytes: 107 unlock bytes, then two 32-bit words of persistent flags.
    EXPECT_EQ(fs::file_size(saves / "QDV0.QDV"), 115u);
    EXPECT_FALSE(fs::exists(dir_ / "QDV2.QDV"));
    EXPECT_FALSE(fs::exists(dir_ / "QDV0.QDV"));
    EXPECT_TRUE(peeked);
    EXPECT_EQ(day, 123);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(GameMoney(), 456789);
}

// The game's own rules never leave a state that the loader refuses: a year of days
// with mixing, stock and money changes, checked every evening and night.
TEST_F(SaveFileTest, EveryDayOfAYearPassesTheChecks) {
    // The clock hooks are put aside so the loop alone drives the clock, and set back at the end.
    const ClockHooks oldHooks = g_ClockHooks;
    g_ClockHooks = {};
    for (int d = 0; d < kGameDays; ++d) {
        const ItemId goods = ItemId::FromNumber(ui::Rand() % kGoodsCount);
        const int batches = ui::Rand() % 4 + 1;
        // A new job starts only once the old one has no hours left, with 1 to 4 batches and the
        // planned yield, so every job stays one the game could make.
        if (MixHoursLeft() == 0) StartMixJob(goods, batches, PlannedMixYield(goods, batches));
        AddItemStock(ItemId::FromNumber(ui::Rand() % kItemCount), ui::Rand() % 200 - 100);
        AddMoney(ui::Rand() * 40 - 600000);
        AddExperience(ui::Rand() % 60);
        AddReputation(ui::Rand() % 11 - 5);
        // Rand() % 65 - 1 gives -1 to 63: an empty slot or any of the 64 goods.
        SetSlotItem(ui::Rand() % kExhibitionSlots, ItemId::FromNumber(ui::Rand() % 65 - 1));
        // Hours advance until the day number changes, and the image is checked at 20:00 and 03:00
        // of each day.
        while (GameDay() == d) {
            MixStep();
            AdvanceHour();
            if (GameHour() == 20 || GameHour() == 3) {
                ASSERT_TRUE(CheckSlotImage(Image().data(), kSlotFileSize)) << d;
            }
        }
    }
    g_ClockHooks = oldHooks;
}

TEST_F(SaveFileTest, KeyItemsAndAnEndedJobLoad) {
    SetItemStock(item::HeipiFur, 255);
    SetItemStock(item::MothersNecklace, 0);
    StartMixJob(item::PurifyingLightPotion, 4, 40);  // the longest recipe, all its hours left
    ASSERT_EQ(MixHoursLeft(), 32);
    ASSERT_TRUE(SaveGame(1));
    ASSERT_TRUE(LoadGame(1));
    // MixStep runs the job to its end, so the second save and load check that a finished job is
    // accepted.
    while (MixStep()) {
    }
    ASSERT_TRUE(SaveGame(1));
    EXPECT_TRUE(LoadGame(1));
    // A stock of 255 is accepted for this key item, though 100 on item 20 and 254 on item 106 are
    // refused in the damage cases.
    EXPECT_EQ(ItemStock(item::HeipiFur), 255);
}

// Each case damages one value of a good slot image; the load must fail and leave
// the running game exactly as it was.
TEST_F(SaveFileTest, DamagedSlotFailsAndChangesNothing) {
    FillGame();
    const Bytes good = Image();
    auto i32 = [](std::size_t at, std::int32_t v) {
        return [=](Bytes& b) { ui::StoreI32(b.data() + at, v); };
    };
    auto u8 = [](std::size_t at, std::uint8_t v) { return [=](Bytes& b) { b[at] = v; }; };
    // Offsets used below: goods 7's fashion record, order slots 0 and 1 (60 bytes apart), the
    // event block, countdown 1 and item 5's record.
    const std::size_t fashion7 = 156308 + 441 * 7, order0 = 184532 + 808, order1 = order0 + 60;
    const std::size_t events = 184532, timer1 = events + 128 + 12, item5 = 1208 + 1448 * 5;
    const struct {
        const char* what;
        std::function<void(Bytes&)> damage;
    } cases[] = {
        {"one byte short", [](Bytes& b) { b.pop_back(); }},
        {"one byte long", [](Bytes& b) { b.push_back(0); }},
        {"empty", [](Bytes& b) { b.clear(); }},
        {"variant 2", i32(0, 2)},
        {"day 288", i32(4, 288)},
        {"day -1", i32(4, -1)},
        {"hour 24", i32(8, 24)},
        {"condition 3", i32(12, 3)},
        {"level 0", i32(16, 0)},
        {"level 21", i32(16, 21)},
        // Experience is 0..99: a level-up takes 100 away, and no gain is above 10.
        {"experience 100", i32(20, 100)},
        {"experience next to the largest int", i32(20, 0x7FFFFFF0)},
        {"experience -1", i32(20, -1)},
        {"money above the cap", i32(24, 10000000)},
        {"a debt beyond the cap", i32(24, -10000000)},
        {"visitors beyond any day's", i32(44 + 4 * 7, 0x7FFFFFFF)},
        {"reputation 101", i32(28, 101)},
        {"reputation -1", i32(28, -1)},
        {"customer message 128", i32(36, 128)},
        {"customer message -2", i32(40, -2)},
        {"market item 107", u8(1196 + 8, 107)},
        {"market quantity 100", u8(1196 + 9, 100)},
        {"stock 100", u8(1208 + 1448 * 20, 100)},
        {"stock 254", u8(1208 + 1448 * 106, 254)},
        {"reserve above the stock", u8(item5 + 1, 43)},
        {"reserve of an empty item", u8(1208 + 1448 * 3 + 1, 1)},
        {"unlocked 2", u8(item5 + 1444, 2)},
        // Item 5 sells at most at 160; a day's sold count is a byte.
        {"revenue beyond 255 units", i32(item5 + 292 + 4 * 123, 255 * 160 + 1)},
        {"slot shows a material", u8(156144 + 9, 64)},
        {"slot -2", u8(156144, 0xFE)},
        {"yesterday's slot out of range", u8(156154 + 3, 120)},
        {"evening slot out of range", u8(156164 + 9, 64)},
        {"job mixes a material", u8(156176, 64)},
        {"job of five batches", u8(156177, 5)},
        {"job of no batches", u8(156177, 0)},
        {"job yields more than its batches", u8(156178, 21)},
        {"job with more hours than its recipe", u8(156179, 3)},
        {"fashion state 3", u8(fashion7 + 10, 3)},
        {"fashion live cell without life", u8(fashion7 + 64 + 3, 0)},
        {"fashion want rate 101", i32(fashion7 + 417, 101)},
        {"fashion immune rate 101", i32(fashion7 + 425, 101)},
        {"fashion want life 256", i32(fashion7 + 421, 256)},
        {"fashion immunity timer 256", i32(fashion7 + 437, 256)},
        {"flag 0 set", u8(events, 0x01)},
        {"countdown clears flag 1024", i32(timer1, 1024)},
        {"countdown clears flag -1", i32(timer1, -1)},
        {"countdown with -1 days", i32(timer1 + 4, -1)},
        {"countdown with more than a year", i32(timer1 + 4, 289)},
        {"countdown sets flag 1024", i32(timer1 + 8, 1024)},
        {"event variable beyond any count", i32(events + 512 + 4 * 3, 0x7FFFFFFF)},
        {"day mark 288", i32(events + 768 + 4 * 9, 288)},
        {"day mark -1", i32(events + 768, -1)},
        {"order reward beyond the cap", i32(order0 + 4, 10000000)},
        {"order reward -1", i32(order0 + 4, -1)},
        {"order accepted on day 288", i32(order0 + 8, 288)},
        {"order due before it was accepted", i32(order0 + 12, 119)},
        {"order for 100 units", i32(order0 + 32, 100)},
        {"order id 23", i32(order0, 23)},
        {"order id -1", i32(order0, -1)},
        {"order client 7", i32(order0 + 36, 7)},
        {"order item 107", i32(order0 + 28, 107)},
        {"order kind 2", i32(order0 + 20, 2)},
        {"order flag 0", i32(order0 + 24, 0)},
        {"order flag 1024", i32(order0 + 24, 1024)},
        {"order without deadline", i32(order0 + 12, 0)},
        {"two orders with one flag",
         [&](Bytes& b) {
             // Order 1 becomes a copy of order 0, so both hold flag 685.
             std::copy(b.begin() + order0, b.begin() + order0 + 60, b.begin() + order1);
         }},
    };
    for (const auto& c : cases) {
        Bytes bad = good;
        c.damage(bad);
        WriteOut("QDV3.QDV", bad);
        // Something else in memory, so a partial load would show.
        SetMoney(1);
        // Setting order flag row 16 changes the event block too, so a load that wrote only some
        // parts would make Image() differ from before.
        EventServerDbg->SetFlg(FlagOfRow(kOrderFlags, 16), true);
        const Bytes before = Image();
        // MixedItem is outside the slot image and is checked on its own; a refused load must not
        // reset it as a good load does.
        const ItemId mixed = GameFlow->MixedItem = item::FloraePerfume;
        EXPECT_FALSE(LoadGame(2)) << c.what;
        EXPECT_EQ(Image(), before) << c.what;
        EXPECT_EQ(GameFlow->MixedItem, mixed) << c.what;
        std::int32_t day = 0, money = 0;
        // PeekSaveSlot refuses the same damaged files that LoadGame refuses.
        EXPECT_FALSE(PeekSaveSlot(2, day, money)) << c.what;
    }
    // The undamaged image loads and comes back byte for byte, so each failure above came from its
    // damage alone.
    WriteOut("QDV3.QDV", good);
    EXPECT_TRUE(LoadGame(2));
    EXPECT_EQ(Image(), good);
}

// Slots run 0 to 5. The fresh folder holds no file, so slot 0 fails to load as well, and no call
// may create a file.
TEST_F(SaveFileTest, MissingSlotAndBadSlotNumbersFail) {
    const Bytes before = Image();
    EXPECT_FALSE(LoadGame(0));
    EXPECT_FALSE(LoadGame(-1));
    EXPECT_FALSE(LoadGame(6));
    EXPECT_FALSE(SaveGame(6));
    EXPECT_FALSE(SaveGame(-1));
    EXPECT_EQ(SlotFileName(6), "");
    EXPECT_EQ(Image(), before);
    EXPECT_TRUE(Files().empty());
}

// This rename hook returns false, so the save stops after writing its temporary file and before
// the rename.
bool StopBeforeRename() { return false; }

TEST_F(SaveFileTest, InterruptedOrFailedSaveKeepsTheOldFile) {
    FillGame();
    ASSERT_TRUE(SaveGame(2));
    const Bytes old = ReadBack("QDV3.QDV");

    SetMoney(99);
    SetSaveRenameHook(&StopBeforeRename);
    EXPECT_FALSE(SaveGame(2));
    // The system file goes through the same hook and fails the same way.
    EXPECT_FALSE(SaveSystemFile());
    SetSaveRenameHook(nullptr);
    EXPECT_EQ(ReadBack("QDV3.QDV"), old);
    EXPECT_EQ(Files(), std::vector<std::string>{"QDV3.QDV"});  // no temporary left behind

    // A folder that cannot be written: the save reports failure.
    ui::SetProgramFolder((dir_ / "missing").string());
    EXPECT_FALSE(SaveGame(2));
    EXPECT_FALSE(SaveSystemFile());
    ui::SetProgramFolder(dir_.string());
    EXPECT_EQ(ReadBack("QDV3.QDV"), old);

    // With the hook gone and the folder back, the save replaces the old file, and the new money
    // reads back at offset 24.
    ASSERT_TRUE(SaveGame(2));
    EXPECT_EQ(I32At(ReadBack("QDV3.QDV"), 24), 99);
}

// This rename hook raises SIGHUP and then lets the save go on; the test looks for the Quit event
// at the SDL window's next PollInput.
bool HangUpBeforeRename() {
    std::raise(SIGHUP);
    return true;
}

// The terminal the game was started from closed in the middle of a save (SIGHUP), in the
// window: the save is finished, slot and system file whole, and the quit (as for SIGINT
// and SIGTERM) comes at the next pump, so the game ends as the system asks.
TEST_F(SaveFileTest, AHangUpDuringASaveFinishesItAndQuits) {
    // The dummy video driver lets the SDL window exist without a display; it is made before the
    // save, so the signal arrives while it runs.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    ui::SdlOptions options;
    options.scale = 1;
    auto window = ui::SdlBackend::Create(options, &error);
    ASSERT_TRUE(window) << error;
    FillGame();
    SetSaveRenameHook(&HangUpBeforeRename);
    // Both saves pass through the hook, so SIGHUP is raised twice, and neither may be cut short.
    const bool saved = SaveGame(2) && SaveSystemFile();
    SetSaveRenameHook(nullptr);
    EXPECT_TRUE(saved);
    std::vector<std::string> files = Files();  // no temporary left behind
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"QDV0.QDV", "QDV3.QDV"}));
    const Bytes game = Image();
    ASSERT_TRUE(LoadGame(2));
    EXPECT_EQ(Image(), game);
    EXPECT_TRUE(LoadSystemFile());
    std::deque<ui::InputEvent> input;
    window->PollInput(input);
    // The quit only has to be among the polled events, not first.
    EXPECT_TRUE(std::any_of(input.begin(), input.end(),
                            [](const ui::InputEvent& e) { return e.type == ui::InputType::Quit; }));
}

TEST_F(SaveFileTest, SystemFileHoldsUnlockedItemsAndPersistentFlags) {
    // Set by hand, as if unlocked in an earlier game.
    EverUnlocked[item::FloraeCrown.Number()] = 1;
    ASSERT_FALSE(IsItemUnlocked(item::NightMorningGlory));
    UnlockItem(item::NightMorningGlory);
    EventServerDbg->SetFlg(kPersistentFlags.First(), true);
    EventServerDbg->SetFlg(FlagOfRow(kPersistentFlags, 63), true);
    EventServerDbg->SetFlg(FlagId::FromNumber(96), true);  // not persistent
    ASSERT_TRUE(SaveSystemFile());
    const Bytes f = ReadBack("QDV0.QDV");
    ASSERT_EQ(f.size(), 115u);
    // The first 107 bytes hold one mark per item number; the unlocked item and the one set by hand
    // show as 1, and byte 66 stays 0.
    EXPECT_EQ(f[100], 1);
    EXPECT_EQ(f[72], 1);
    EXPECT_EQ(f[0], 1);  // unlocked in a new game
    EXPECT_EQ(f[66], 0);
    // UnlockItem also marks EverUnlocked, so the unlock outlasts this game.
    EXPECT_EQ(EverUnlocked[item::NightMorningGlory.Number()], 1);
    // Flags pack 32 to a word from flag 32: row 0 is bit 0 of the first word and row 63 is bit 31
    // of the second; flag 96 is not persistent and is not written.
    EXPECT_EQ(ui::LoadU32(f.data() + 107), 1u);        // flag 32
    EXPECT_EQ(ui::LoadU32(f.data() + 111), 1u << 31);  // flag 95
}

TEST_F(SaveFileTest, LoadingTheSystemFileOnlyAddsToMemory) {
    // A hand-made file with item 10 marked and flags 33 and 66, which are rows 1 and 34.
    Bytes f(115, 0);
    f[10] = 1;
    ui::StoreU32(f.data() + 107, 1u << 1);  // flag 33
    ui::StoreU32(f.data() + 111, 1u << 2);  // flag 66
    WriteOut("QDV0.QDV", f);

    EverUnlocked[item::MagicHandWarmer.Number()] = 1;
    EventServerDbg->SetFlg(FlagOfRow(kPersistentFlags, 8),
                           true);  // a picture seen since the file was written
    // Loading only adds: the mark on MagicHandWarmer and flag row 8, set in memory before the
    // load, stay set.
    ASSERT_TRUE(LoadSystemFile());
    EXPECT_EQ(EverUnlocked[item::FlowingShampoo.Number()], 1);
    EXPECT_EQ(EverUnlocked[item::MagicHandWarmer.Number()], 1);
    EXPECT_EQ(EverUnlocked[item::HerbShampoo.Number()], 0);
    EXPECT_TRUE(EventServerDbg->TestFlg(FlagOfRow(kPersistentFlags, 1)));
    EXPECT_TRUE(EventServerDbg->TestFlg(FlagOfRow(kPersistentFlags, 34)));
    EXPECT_TRUE(EventServerDbg->TestFlg(FlagOfRow(kPersistentFlags, 8)));
    EXPECT_FALSE(EventServerDbg->TestFlg(FlagOfRow(kPersistentFlags, 2)));

    // A file one byte short is refused and changes nothing, and a missing file fails too.
    f.pop_back();
    WriteOut("QDV0.QDV", f);
    EverUnlocked[item::FlowingShampoo.Number()] = 0;
    EXPECT_FALSE(LoadSystemFile());
    EXPECT_EQ(EverUnlocked[item::FlowingShampoo.Number()], 0);
    fs::remove(dir_ / "QDV0.QDV");
    EXPECT_FALSE(LoadSystemFile());
}

// Every system file the game can write loads again, up to every item unlocked and every
// flag set; one of the right size with a value the game never writes in the set of
// unlocked items is refused whole and leaves memory as it was.
TEST_F(SaveFileTest, ASystemFileLoadsOnlyWithValuesTheGameWrites) {
    // Every item unlocked and every persistent flag set gives the fullest file the game writes.
    for (ItemId i : AllItems()) UnlockItem(i);
    for (int f = 0; f < 64; ++f) EventServerDbg->SetFlg(FlagOfRow(kPersistentFlags, f), true);
    ASSERT_TRUE(SaveSystemFile());
    const Bytes full = ReadBack("QDV0.QDV");
    ASSERT_EQ(full.size(), kSystemFileSize);
    EXPECT_TRUE(CheckSystemImage(full.data(), full.size()));
    InitGameState();  // a new game's items again

    std::mt19937 random(72);
    Bytes noise(kSystemFileSize);
    for (std::uint8_t& b : noise) b = static_cast<std::uint8_t>(random());
    // The cases are a 2 at item 5, 0xFF at the last item, and every flag byte set with no item;
    // only the last is a file the game could write.
    Bytes two(kSystemFileSize, 0), lastItem(kSystemFileSize, 0), flagsOnly(kSystemFileSize, 0);
    two[5] = 2;
    lastItem[kItemCount - 1] = 0xFF;
    for (std::size_t i = kEverUnlockedBytes; i < kSystemFileSize; ++i) flagsOnly[i] = 0xFF;
    const struct {
        const char* what;
        Bytes bytes;
        bool loads;
    } cases[] = {
        {"written by the game", full, true},
        {"empty records", Bytes(kSystemFileSize, 0), true},
        {"every flag, no item", flagsOnly, true},
        {"random bytes", noise, false},
        {"a 2 in the set", two, false},
        {"0xFF for the last item", lastItem, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (std::uint8_t& b : EverUnlocked) b = 0;
        // Each case starts from no marks and no flags, so what a load adds is seen alone.
        const std::uint8_t none[kPersistentFlagBytes] = {};
        EventServerDbg->PutPersistentFlags(none, sizeof none);
        WriteOut("QDV0.QDV", c.bytes);
        EXPECT_EQ(CheckSystemImage(c.bytes.data(), c.bytes.size()), c.loads);
        EXPECT_EQ(LoadSystemFile(), c.loads);
        if (!c.loads) {
            for (ItemId i : AllItems()) EXPECT_FALSE(IsEverUnlocked(i)) << i;
        }
        std::uint8_t image[kSystemFileSize];
        BuildSystemImage(image);
        // The next save's item bytes are the loaded ones ORed with the new game's own unlocked
        // items, and the flags go out as loaded.
        if (c.loads) {
            // What was loaded is what the next save writes (the new game's own items added).
            for (ItemId i : AllItems())
                EXPECT_EQ(image[i.Number()], c.bytes[i.Number()] | (IsItemUnlocked(i) ? 1 : 0))
                    << i;
            EXPECT_EQ(Bytes(image + kEverUnlockedBytes, image + kSystemFileSize),
                      Bytes(c.bytes.begin() + kEverUnlockedBytes, c.bytes.end()));
        } else {
            // A refused file leaves the flags all zero, as they were set before the load.
            EXPECT_EQ(Bytes(image + kEverUnlockedBytes, image + kSystemFileSize),
                      Bytes(kPersistentFlagBytes, 0));
        }
    }
}

TEST_F(SaveFileTest, SlotListLabels) {
    SetGameDay(50);  // month 3, day 3
    SetMoney(12345);
    ASSERT_TRUE(SaveGame(2));
    std::int32_t day = 0, money = 0;
    ASSERT_TRUE(PeekSaveSlot(2, day, money));
    EXPECT_EQ(day, 50);
    EXPECT_EQ(money, 12345);

    std::string dayText, moneyText;
    EXPECT_EQ(SaveSlotLabels(2, dayText, moneyText), SlotState::kSaved);
    EXPECT_EQ(dayText, B5("2： 3月3日"));
    EXPECT_EQ(moneyText, B5("12345Ｇ"));

    SetGameDay(287);
    SetMoney(-40);
    ASSERT_TRUE(SaveGame(5));
    EXPECT_EQ(SaveSlotLabels(5, dayText, moneyText), SlotState::kSaved);
    // Day 50 shows as 3月3日 and day 287 as 12月24日, which fits 24-day months: 50 = 2*24 + 2 and 287
    // = 11*24 + 23; negative money is shown with its sign.
    EXPECT_EQ(dayText, B5("5： 12月24日"));
    EXPECT_EQ(moneyText, B5("-40Ｇ"));

    // A slot with no file is kEmpty with an empty money text, and PeekSaveSlot fails on it.
    EXPECT_EQ(SaveSlotLabels(4, dayText, moneyText), SlotState::kEmpty);
    EXPECT_EQ(dayText, B5("4：   未使用"));
    EXPECT_EQ(moneyText, "");
    EXPECT_FALSE(PeekSaveSlot(4, day, money));

    // A file that does not load is told apart from an empty slot: cut short, empty, or
    // of the right size with values no game holds.
    for (const Bytes& damaged : {Bytes(1000, 0), Bytes(), Bytes(kSlotFileSize, 0xFF)}) {
        SCOPED_TRACE(damaged.size());
        WriteOut("QDV1.QDV", damaged);
        EXPECT_EQ(SaveSlotLabels(0, dayText, moneyText), SlotState::kDamaged);
        EXPECT_EQ(dayText, B5("0：   無法讀取"));
        EXPECT_EQ(moneyText, "");
    }
}

TEST_F(SaveFileTest, LeftoversOfACutSaveGoAndNothingElse) {
    const Bytes some(10, 1);
    // Ours, from a save cut between the temporary file and its rename.
    const std::vector<std::string> ours = {".QDV3.QDV.a1B2c3", ".QDV0.QDV.XXXXXX",
                                           ".qdv6.qdv.zzzzzz"};
    // Not ours: another file's, a wrong tail, a name of the game, a fresh one (a save
    // of another copy under way).
    const std::vector<std::string> kept = {".QDV7.QDV.a1B2c3", ".QDV3.QDV.a1B2c",
                                           ".QDV3.QDV.a1-2c3", ".notes.txt.abcdef",
                                           "QDV3.QDV",         ".QDV2.QDV.fresh1"};
    for (const std::string& n : ours) WriteOut(n, some);
    for (const std::string& n : kept) WriteOut(n, some);
    // Leftovers five minutes old are removed, while the fresh one keeps the current time and is
    // left alone, since its save may still be running.
    const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
    for (const std::string& n : ours) fs::last_write_time(dir_ / n, old);
    for (const std::string& n : kept)
        if (n != ".QDV2.QDV.fresh1") fs::last_write_time(dir_ / n, old);
    // Only names shaped .QDVn.QDV. are removed, with n from 0 to 6 in any case and a six-character
    // tail of letters and digits. The kept list shows that QDV7, a five-character or "-" tail,
    // another name and the slot file itself all stay.
    RemoveSaveLeftovers();
    for (const std::string& n : ours) EXPECT_FALSE(fs::exists(dir_ / n)) << n;
    for (const std::string& n : kept) EXPECT_TRUE(fs::exists(dir_ / n)) << n;
}

TEST_F(SaveFileTest, RawFilesAreReadOnlyWhole) {
    const std::uint8_t data[5] = {1, 2, 3, 4, 5};
    ASSERT_TRUE(WriteRawFile(data, sizeof data, "raw.bin"));
    std::uint8_t back[5] = {};
    EXPECT_TRUE(ReadRawFile(back, sizeof back, "RAW.BIN"));  // any case
    EXPECT_TRUE(std::equal(data, data + 5, back));
    std::uint8_t more[6] = {};
    // The file must be exactly the buffer's size: reading one byte more or one byte less fails.
    EXPECT_FALSE(ReadRawFile(more, sizeof more, "raw.bin"));
    std::uint8_t less[4] = {};
    EXPECT_FALSE(ReadRawFile(less, sizeof less, "raw.bin"));
    EXPECT_FALSE(ReadRawFile(back, sizeof back, "none.bin"));
}

}  // namespace
