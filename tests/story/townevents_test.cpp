// The town's everyday events played headless through the real message window with
// the transcript: the peddle refusals, the hot spring, the look command's remarks,
// commissions, notices, fashion remark and picture catalogue, 蕾妮特's gloating, the
// place introductions, the recipe inspirations, the bath and 拉撒魯斯's commission.
// Every branch of every event plays once, and every record of their texts is played.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/Register.h"
#include "platform/Big5.h"
#include "platform/Random.h"
#include "platform/Transcript.h"
#include "shop/GameState.h"
#include "story/Dialogue.h"
#include "story/Events.h"
#include "story/Looks.h"
#include "tests/support/EventResponders.h"
#include "tests/support/RuntimeDraws.h"
#include "tests/support/StoryFixture.h"
#include "town/EvControler.h"
#include "town/EvPictures.h"
#include "town/EventTables.h"
#include "town/Evsrvfm.h"

namespace {

using Counts = test::StoryTest::Counts;

// The five story text files this test covers. The first test calls ExpectAllPlayed on each of them
// once every case has run. The line-form test skips any scene whose file is not in this list.
const char* const kFiles[] = {"Town.txt", "Looks.txt", "Intros.txt", "Inspirations.txt",
                              "Lazarus.txt"};

using test::EventCase;

// A fixture built on StoryTest. Begin puts the game in a given day, hour, place, level and set of
// flags. Arrange adjusts each setup, and Look drives the look command's walk and reports which
// scenes played.
class TownEventsTest : public test::StoryTest {
protected:
    // Each test starts from day 10 at noon inside the shop. Most tests call Begin again straight
    // away, and that replaces this state.
    void SetUp() override {
        StoryTest::SetUp();
        Begin({.day = 10, .hour = 12, .place = place::ShopInside});
    }
    // Every case at level 1 unless it says otherwise; the meeting's chance holds unless
    // the case gives its own draws.
    void Arrange(const test::GameSetup& s) override {
        // Level 1 is applied to every setup. A case that needs another level, such as an
        // inspiration or the honey, sets it in its own `.level`.
        SetGameLevel(1);
        // An empty draws list is the only trigger. Seeding for a pass here means that the first
        // half-chance check of an event such as EvMove115 passes. A case that lists draws keeps
        // its own seeding untouched.
        if (s.draws.empty()) SeedNextHalfChance(true);
    }
    // Seeds the generator so that the next ChkRandom(50) passes or fails.
    static void SeedNextHalfChance(bool pass) { ui::Srand(test::SeedFor({pass ? 50 : -50})); }

    // One look command's walk: the events whose scenes played, by name.
    std::vector<std::string> Look() {
        // Clearing the play records first means that Played() below reports only the scenes of
        // this walk, not those of earlier walks in the same test.
        story::ResetPlays();
        // Clearing the transcript means that Lines() and Texts("line") after a Look count only
        // this walk's lines. The day 96 test relies on this when it reads lines[0].
        transcript->Clear();
        // The responders answer the headless window's prompts while the walk runs. They live only
        // until Look returns.
        test::EventResponders player(headless.Backend());
        // RunLookEvents walks the look command's events in their own order. The tests below show
        // that a single walk can produce a line from one event and the scene of a later one.
        RunLookEvents();
        // The tests compare this list whole, so a walk that played an unexpected extra scene
        // fails.
        return Played();
    }
};

// Each event under the conditions that let it play, as its description gives it.
const std::vector<test::EventCase>& Rows() {
    // Shorthand for the many rows in which 緹菈 speaks exactly one line.
    const Counts one = {{"緹菈", 1}};
    // The table is built once and returned by reference. Each row gives the event, the state set
    // before it, and lines counted per speaker name, where the empty name counts lines with no
    // speaker tag. Some rows also give voice numbers, flags expected to change, marks, items, the
    // place afterwards and the hours it takes. For example, EvMove146 is expected to take one
    // hour.
    static const std::vector<test::EventCase> rows = {
        // ---- peddling and searching
        {.name = "EvPeddle000",
         .event = EvPeddle000,
         .before = {.day = 10, .hour = 12, .place = place::RivalShop},
         .speakers = one},
        {.name = "EvPeddle001",
         .event = EvPeddle001,
         .before = {.day = 10, .hour = 20, .place = place::RivalShop},
         .speakers = one},
        {.name = "EvPeddle002",
         .event = EvPeddle002,
         .before =
             {.day = 10, .hour = 12, .place = place::RivalShop, .flags = {flag::RenetteRanAway}},
         .speakers = one},
        {.name = "EvPeddle003",
         .event = EvPeddle003,
         .before = {.day = 125, .hour = 20, .place = place::EventGround},
         .speakers = one},
        {.name = "EvPeddle004",
         .event = EvPeddle004,
         .before = {.day = 10, .hour = 12, .place = place::EventGround},
         .speakers = one},
        {.name = "EvPeddle005",
         .event = EvPeddle005,
         .before = {.day = 10, .hour = 9, .place = place::Park},
         .speakers = one},
        {.name = "EvPeddle006",
         .event = EvPeddle006,
         .before = {.day = 10, .hour = 12, .place = place::CastleGate},
         .speakers = {{"緹菈", 5}, {"衛兵", 4}}},
        {.name = "EvPeddle007",
         .event = EvPeddle007,
         .before = {.day = 191,
                    .hour = 12,
                    .place = place::CastleGate,
                    .flags = {flag::PalaceInvitation}},
         .speakers = {{"緹菈", 2}, {"衛兵", 1}}},
        {.name = "EvPeddle008",
         .event = EvPeddle008,
         .before = {.day = 10, .hour = 19, .place = place::Square},
         .speakers = one},
        {.name = "EvPeddle009",
         .event = EvPeddle009,
         .before = {.day = 10, .hour = 12, .place = place::School},
         .speakers = one},
        {.name = "EvSearch000",
         .event = EvSearch000,
         .before = {.day = 72, .hour = 12, .place = place::Forest},
         .speakers = {{"", 1}, {"緹菈", 2}},
         .voices = {358, 359},
         .changed = {flag::HotSpringOpen, flag::HotSpringFound},
         .placeAfter = place::HotSpring},
        {.name = "EvTurnStart006",
         .event = EvTurnStart006,
         .before = {.day = 50,
                    .hour = 9,
                    .place = place::ShopInside,
                    .marks = {{mark::CommissionExpired, 50}}},
         .speakers = {{"", 4}, {"緹菈", 4}, {"蕾妮特", 2}, {"黑皮", 1}},
         .voices = {340, 341, 342, 343, 344, 345},
         .marksAfter = {{mark::CommissionExpired, 0}}},
        // ---- the look command
        {.name = "EvLook000",
         .event = EvLook000,
         .before = {.day = 10, .hour = 12, .place = place::RivalShop},
         .speakers = one},
        {.name = "EvLook001",
         .event = EvLook001,
         .before = {.day = 10, .hour = 12, .place = place::EventGround},
         .speakers = {{"緹菈", 2}}},
        {.name = "EvLook002",
         .event = EvLook002,
         .before = {.day = 10, .hour = 12, .place = place::Bakery},
         .speakers = one},
        {.name = "EvLook003",
         .event = EvLook003,
         .before = {.day = 10, .hour = 12, .place = place::FloraeHouse},
         .speakers = one},
        {.name = "EvLook004",
         .event = EvLook004,
         .before = {.day = 10, .hour = 12, .place = place::ShopFront},
         .speakers = {{"緹菈", 2}}},
        {.name = "EvLook005",
         .event = EvLook005,
         .before = {.day = 10, .hour = 12, .place = place::CastleGate},
         .speakers = one},
        {.name = "EvLook006",
         .event = EvLook006,
         .before = {.day = 10, .hour = 19, .place = place::CastleGate},
         .speakers = one},
        {.name = "EvLook007",
         .event = EvLook007,
         .before = {.day = 10, .hour = 12, .place = place::Library},
         .speakers = {{"緹菈", 2}},
         .changed = {flag::LibraryRemarkSeen}},
        {.name = "EvLook008",
         .event = EvLook008,
         .before =
             {.day = 10, .hour = 12, .place = place::Library, .flags = {flag::LibraryRemarkSeen}},
         .speakers = {{"緹菈", 2}}},
        {.name = "EvLook009",
         .event = EvLook009,
         .before = {.day = 10, .hour = 12, .place = place::Park},
         .speakers = one},
        {.name = "EvLook010",
         .event = EvLook010,
         .before = {.day = 10, .hour = 12, .place = place::School},
         .speakers = one},
        {.name = "EvLook012",
         .event = EvLook012,
         .before = {.day = 115,
                    .hour = 12,
                    .place = place::Square,
                    .marks = {{mark::VolcanoNotice, 110}}},
         .speakers = {{"緹菈", 7}},
         .changed = {flag::VolcanoCommission}},
        {.name = "EvLook013",
         .event = EvLook013,
         .before =
             {.day = 100, .hour = 12, .place = place::Square, .flags = {flag::HotSpringFound}},
         .speakers = {{"緹菈", 11}, {"蕾妮特", 6}},
         .changed = {flag::LovePotionCommission},
         .marksAfter = {{mark::LovePotionNotice, 100}}},
        {.name = "EvLook014",
         .event = EvLook014,
         .before = {.day = 30, .hour = 12, .place = place::Square},
         .speakers = {{"緹菈", 2}},
         .changed = {flag::NoticeHomepage}},
        {.name = "EvLook015",
         .event = EvLook015,
         .before = {.day = 50, .hour = 12, .place = place::Square},
         .speakers = {{"緹菈", 10}},
         .changed = {flag::NoticeShyWriter}},
        {.name = "EvLook016",
         .event = EvLook016,
         .before =
             {.day = 60, .hour = 12, .place = place::Square, .flags = {flag::NoticeShyWriter}},
         .speakers = {{"緹菈", 7}, {"蕾妮特", 2}},
         .changed = {flag::NoticeConfession}},
        {.name = "EvLook017",
         .event = EvLook017,
         .before = {.day = 96, .hour = 12, .place = place::Square},
         .speakers = {{"緹菈", 6}},
         .changed = {flag::NoticeComplaint}},
        {.name = "EvLook018",
         .event = EvLook018,
         .before = {.day = 155, .hour = 12, .place = place::Square},
         .speakers = {{"緹菈", 5}},
         .changed = {flag::NoticeSmallAds}},
        {.name = "EvLook019",
         .event = EvLook019,
         .before = {.day = 180, .hour = 12, .place = place::Square},
         .speakers = {{"緹菈", 6}},
         .changed = {flag::NoticeFan}},
        {.name = "EvLook021",
         .event = EvLook021,
         .before = {.day = 0, .hour = 12, .place = place::Square},
         .speakers = {{"緹菈", 7}},
         .changed = {flag::NoticeBoardIntro}},
        {.name = "EvLook022",
         .event = EvLook022,
         .before = {.day = 46, .hour = 12, .place = place::Square},
         .speakers = {{"緹菈", 5}},
         .changed = {flag::NoticeSpringFestival}},
        {.name = "EvLook023",
         .event = EvLook023,
         .before = {.day = 108, .hour = 12, .place = place::Square},
         .speakers = {{"緹菈", 9}, {"蕾妮特", 4}},
         .changed = {flag::NoticeMagicContest}},
        {.name = "EvLook024",
         .event = EvLook024,
         .before = {.day = 177, .hour = 12, .place = place::Square},
         .speakers = {{"緹菈", 4}},
         .changed = {flag::NoticeBeautyContest}},
        {.name = "EvLook025",
         .event = EvLook025,
         .before = {.day = 287, .hour = 12, .place = place::Square},
         .speakers = {{"緹菈", 4}},
         .changed = {flag::NoticeBakery}},
        {.name = "EvLook026",
         .event = EvLook026,
         .before =
             {.day = 10, .hour = 12, .place = place::FloraeHouse, .flags = {flag::FloraeDied}},
         .speakers = one},
        {.name = "EvLook027",
         .event = EvLook027,
         .before = {.day = 10,
                    .hour = 12,
                    .place = place::FloraeHouse,
                    .flags = {flag::FloraeDied, flag::EmptyRoomFound}},
         .speakers = {{"緹菈", 2}}},
        {.name = "EvLook028",
         .event = EvLook028,
         .before = {.day = 10, .hour = 12, .place = place::Square},
         .speakers = one},
        // ---- the place introductions, in their places' order
        {.name = "EvMove071",
         .event = EvMove071,
         .before = {.day = 10, .hour = 12, .place = place::ShopFront},
         .speakers = {{"", 1}, {"緹菈", 4}},
         .changed = {flag::IntroShop}},
        {.name = "EvMove061",
         .event = EvMove061,
         .before = {.day = 10, .hour = 12, .place = place::FloraeHouse},
         .speakers = {{"", 1}, {"緹菈", 2}},
         .changed = {flag::IntroFloraeHouse}},
        {.name = "EvMove057",
         .event = EvMove057,
         .before = {.day = 10, .hour = 12, .place = place::RivalShop},
         .speakers = {{"", 1}, {"緹菈", 5}},
         .changed = {flag::IntroRivalShop}},
        {.name = "EvMove075",
         .event = EvMove075,
         .before = {.day = 10, .hour = 12, .place = place::Square},
         .speakers = {{"", 1}, {"緹菈", 4}},
         .changed = {flag::IntroSquare}},
        {.name = "EvMove060",
         .event = EvMove060,
         .before = {.day = 10, .hour = 12, .place = place::Bakery},
         .speakers = {{"", 1}, {"緹菈", 8}},
         .changed = {flag::IntroBakery}},
        {.name = "EvMove074",
         .event = EvMove074,
         .before = {.day = 10, .hour = 12, .place = place::Park},
         .speakers = {{"", 1}, {"緹菈", 2}},
         .changed = {flag::IntroPark}},
        {.name = "EvMove059",
         .event = EvMove059,
         .before = {.day = 10, .hour = 12, .place = place::EventGround},
         .speakers = {{"", 1}, {"緹菈", 4}},
         .changed = {flag::IntroEventGround}},
        {.name = "EvMove076",
         .event = EvMove076,
         .before = {.day = 10, .hour = 12, .place = place::School},
         .speakers = {{"", 1}, {"緹菈", 4}},
         .changed = {flag::IntroSchool}},
        {.name = "EvMove072",
         .event = EvMove072,
         .before = {.day = 10, .hour = 12, .place = place::CastleGate},
         .speakers = {{"", 1}, {"緹菈", 4}},
         .changed = {flag::IntroCastle}},
        {.name = "EvMove073",
         .event = EvMove073,
         .before = {.day = 10, .hour = 12, .place = place::Library},
         .speakers = {{"", 1}, {"緹菈", 4}},
         .changed = {flag::IntroLibrary}},
        {.name = "EvMove062",
         .event = EvMove062,
         .before = {.day = 10, .hour = 12, .place = place::Forest},
         .speakers = {{"", 1}, {"緹菈", 1}},
         .changed = {flag::IntroForest}},
        {.name = "EvMove063",
         .event = EvMove063,
         .before = {.day = 10, .hour = 12, .place = place::ForestSpring},
         .speakers = {{"", 1}, {"緹菈", 1}},
         .changed = {flag::IntroForestSpring}},
        {.name = "EvMove064",
         .event = EvMove064,
         .before = {.day = 10, .hour = 12, .place = place::Waterfall},
         .speakers = {{"", 1}, {"緹菈", 1}},
         .changed = {flag::IntroWaterfall}},
        {.name = "EvMove065",
         .event = EvMove065,
         .before = {.day = 10, .hour = 12, .place = place::Cave},
         .speakers = {{"", 1}, {"緹菈", 1}},
         .changed = {flag::IntroCave}},
        {.name = "EvMove066",
         .event = EvMove066,
         .before = {.day = 10, .hour = 12, .place = place::MountainPath},
         .speakers = {{"", 1}, {"緹菈", 1}},
         .changed = {flag::IntroMountainPath}},
        {.name = "EvMove067",
         .event = EvMove067,
         .before = {.day = 10, .hour = 12, .place = place::Crater},
         .speakers = {{"", 1}, {"緹菈", 1}},
         .changed = {flag::IntroCrater}},
        {.name = "EvMove068",
         .event = EvMove068,
         .before = {.day = 10, .hour = 12, .place = place::BigTree},
         .speakers = {{"", 1}, {"緹菈", 2}},
         .changed = {flag::IntroBigTree}},
        {.name = "EvMove069",
         .event = EvMove069,
         .before = {.day = 10, .hour = 12, .place = place::Lake},
         .speakers = {{"", 1}, {"緹菈", 1}},
         .changed = {flag::IntroLake}},
        {.name = "EvMove070",
         .event = EvMove070,
         .before = {.day = 10, .hour = 12, .place = place::Beach},
         .speakers = {{"", 1}, {"緹菈", 2}},
         .changed = {flag::IntroBeach}},
        // ---- the bath, the forest's honey (also in the night search) and 拉撒魯斯
        {.name = "EvMove187",
         .event = EvMove187,
         .before = {.day = 10, .hour = 12, .place = place::HotSpring}},
        // and the recipe scene's four lines
        {.name = "EvMove168",
         .event = EvMove168,
         .before = {.day = 192,
                    .hour = 12,
                    .place = place::Forest,
                    .level = 17,
                    .flags = {flag::NightSearch}},
         .speakers = {{"緹菈", 3 + 2}, {"", 1 + 2}},
         .itemsAfter = {{item::GoldenHoney, 255}}},
        {.name = "EvMove115",
         .event = EvMove115,
         .before = {.day = 180,
                    .hour = 13,
                    .place = place::Waterfall,
                    .flags = {flag::EndingCocotteSeen}},
         .speakers = {{"緹菈", 20}, {"拉撒魯斯", 22}},
         .changed = {flag::LazarusMet},
         .marksAfter = {{mark::LazarusMeetingDay, 180}}},
        {.name = "EvMove146",
         .event = EvMove146,
         .before = {.day = 189,
                    .hour = 10,
                    .place = place::ShopInside,
                    .marks = {{mark::LazarusMeetingDay, 180}}},
         .speakers = {{"緹菈", 4}},
         .changed = {flag::GravityRecipeFound},
         .hours = 1},
        {.name = "EvMove116",
         .event = EvMove116,
         .before = {.day = 189,
                    .hour = 17,
                    .place = place::Waterfall,
                    .marks = {{mark::LazarusMeetingDay, 180}}},
         .speakers = {{"緹菈", 2}, {"拉撒魯斯", 3}}},
        {.name = "EvMove117",
         .event = EvMove117,
         .before = {.day = 189,
                    .hour = 10,
                    .place = place::Waterfall,
                    .marks = {{mark::LazarusMeetingDay, 180}},
                    .items = {{item::GravityCrystal, 1}}},
         .speakers = {{"緹菈", 25}, {"拉撒魯斯", 24}},
         .changed = {flag::LazarusLeft},
         .itemsAfter = {{item::GravityCrystal, 1}, {item::MysteryBox, 1}}},
        {.name = "EvMove118",
         .event = EvMove118,
         .before = {.day = 287,
                    .hour = 17,
                    .place = place::Park,
                    .marks = {{mark::LazarusMeetingDay, 180}}},
         .speakers = {{"緹菈", 3}},
         .changed = {flag::LazarusClosingThought}},
    };
    // Every call returns the same vector. The first test plays each row of it in order.
    return rows;
}

// The recipe inspirations: recipe item, level, place.
struct Inspiration {
    // The name is used only in SCOPED_TRACE, so that a failure names its event.
    const char* name;
    // The event itself. It returns whether it played.
    bool (*event)();
    // The recipe that must be locked before the event and unlocked after it.
    ItemId item;
    // The game level passed to Begin for this event.
    int level;
    // The place passed to Begin, which is also checked to be unchanged after the event.
    PlaceId place;
};
// Nineteen inspirations, in rising level from 2 to 20. EvMove168, the honey, is not listed here
// because it has its own row in Rows with items and speakers to check.
const Inspiration kInspirations[] = {
    {"EvMove167", EvMove167, item::ComfortBath, 2, place::HotSpring},
    {"EvMove169", EvMove169, item::FloraePerfume, 2, place::Forest},
    {"EvMove170", EvMove170, item::MagicHandWarmer, 2, place::Crater},
    {"EvMove171", EvMove171, item::VigourPerfume, 3, place::Forest},
    {"EvMove172", EvMove172, item::ReconciliationPotion, 4, place::Park},
    {"EvMove173", EvMove173, item::FreshnessSpellPotion, 4, place::Forest},
    {"EvMove174", EvMove174, item::SoulOfTheUnderworld, 5, place::Library},
    {"EvMove175", EvMove175, item::HerbShampoo, 5, place::Lake},
    {"EvMove176", EvMove176, item::MagicCoolant, 5, place::Cave},
    {"EvMove177", EvMove177, item::GlacierPebble, 7, place::Crater},
    {"EvMove178", EvMove178, item::MothersLullaby, 8, place::ForestSpring},
    {"EvMove179", EvMove179, item::FreshBath, 8, place::Beach},
    {"EvMove180", EvMove180, item::FloralBath, 9, place::HotSpring},
    {"EvMove181", EvMove181, item::SmilePotion, 10, place::BigTree},
    {"EvMove182", EvMove182, item::FlowingShampoo, 12, place::BigTree},
    {"EvMove183", EvMove183, item::FateCandy, 14, place::Waterfall},
    {"EvMove184", EvMove184, item::VitaminPotion, 16, place::ForestSpring},
    {"EvMove185", EvMove185, item::StrangeScentPotion, 18, place::Crater},
    {"EvMove186", EvMove186, item::FlyingPotion, 20, place::WizardHouse},
};

// ---- every branch, and every record accounted for

TEST_F(TownEventsTest, EveryEventPlaysItsLinesAndChangesAndEveryRecordIsPlayed) {
    // Play records are cleared once, before everything. The ExpectAllPlayed checks at the end then
    // see the plays of every row, inspiration, the bath and the catalogue together.
    story::ResetPlays();
    // Play takes each row's state and expectations. The rows run in table order on one shared play
    // record.
    for (const EventCase& r : Rows()) Play(r);
    // The inspirations teach their recipe, at their level and place, with no time.
    for (const Inspiration& i : kInspirations) {
        // The trace names the inspiration in any failure inside this iteration.
        SCOPED_TRACE(i.name);
        // Each inspiration starts from a fresh Begin. This way the recipes unlocked by earlier
        // iterations do not leak into the next one.
        Begin({.day = 10, .hour = 12, .place = i.place, .level = i.level});
        test::EventResponders player(headless.Backend());
        // This assertion proves that Begin left the recipe locked, so the unlock checked two lines
        // down comes from the event.
        ASSERT_FALSE(IsItemUnlocked(i.item));
        ASSERT_TRUE(i.event());
        EXPECT_TRUE(IsItemUnlocked(i.item));
        // The hour is still 12, which shows that the inspiration took no time.
        EXPECT_EQ(GameHour(), 12);
        // The place is unchanged, so the inspiration moves nowhere.
        EXPECT_EQ(GameFlow->Place, i.place);
    }
    // The bath: healthy again, without a word.
    Begin({.day = 10, .hour = 12, .place = place::HotSpring});
    // A nonzero condition is set so that the bath's reset to 0 can be observed.
    SetCondition(2);
    ASSERT_TRUE(EvMove187());
    EXPECT_EQ(GameCondition(), 0);
    // Zero lines shows that the bath played without showing any text.
    EXPECT_EQ(Lines(), 0);
    // The catalogue, under the debug window's override, in the night search: its
    // captions before their pictures, the land's in their rain variant.
    Begin({.day = 10, .hour = 12, .place = place::ShopInside, .flags = {flag::NightSearch}});
    // Without this override EvLook020 returns false, as the last check of the conditions test
    // shows.
    ev->ConditionOverride = 1;
    {
        // The responders live in this block. Their acknowledged-line count is read here, before
        // they are destroyed.
        test::EventResponders player(headless.Backend());
        ASSERT_TRUE(EvLook020());
        // 181 prompts acknowledged matches the 181 lines in the transcript, so every caption
        // needed exactly one acknowledgement.
        EXPECT_EQ(player.linesAcknowledged, 181);
    }
    // Texts("line") returns the shown lines in order. The indexes below pick fixed points in them.
    const std::vector<std::string> lines = transcript->Texts("line");
    ASSERT_EQ(lines.size(), 181u);
    EXPECT_EQ(lines[0], "與可可特接吻");
    EXPECT_EQ(lines[6], "的地圖");
    // The offsets are written from a base: 18 and 75 start two runs of captions, and the later
    // checks add to them. lines[18 + 54] is 72, just before the run at 75 begins.
    EXPECT_EQ(lines[18], "黑貓魔法店‧店頭（晝）");
    EXPECT_EQ(lines[18 + 21], "城堡前（晝）");  // the castle gate before the school
    EXPECT_EQ(lines[18 + 54], "背景‧上半身起床");
    EXPECT_EQ(lines[75], "：森林裡（晝）");
    EXPECT_EQ(lines[75 + 8], "；瀑布（晝）");
    EXPECT_EQ(lines[75 + 47], "：大魔法師的家中（雨）婆婆的房間");
    // Index 123 is the first line after the run based at 75, which reaches 75 + 47 = 122. Index
    // 180 is the last of the 181 lines.
    EXPECT_EQ(lines[123], "普通");
    EXPECT_EQ(lines[180], "普通拉撒魯斯");
    // After the catalogue, each of the first 50 rows of kPersistentFlags reads as set. The
    // streamed index names any row that does not.
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(ev->TestFlg(FlagOfRow(kPersistentFlags, i))) << i;
    // Counts pictures whose name begins with "0x2", and of those, the ones whose name ends in
    // "4.bmp".
    int land = 0, rain = 0;
    for (const std::string& p : transcript->Texts("picture")) {
        // rfind with position 0 can match only at the start, so this acts as a prefix test. Names
        // without the prefix are skipped.
        if (p.rfind("0x2", 0) != 0) continue;
        ++land;
        // The size test comes first because compare throws when its start position is past the
        // end. For example, a 4-character name would make p.size() - 5 wrap around. The result of
        // the comparison, true or false, adds 1 or 0.
        rain += p.size() > 5 && p.compare(p.size() - 5, 5, "4.bmp") == 0;
    }
    // 48 pictures carry the prefix.
    EXPECT_EQ(land, 48);
    EXPECT_EQ(rain, 44);  // 大魔法師的家中 has one member for all four
    // By this point every record of each of the five files must have been played. A record that no
    // row, inspiration, bath or catalogue reached fails here.
    for (const char* file : kFiles) ExpectAllPlayed(file);
}

TEST_F(TownEventsTest, TheLinesAreOfTheirFormAndTheNameLinesAreThePlaces) {
    // `lines` counts every Line step in the listed files. `titles` counts the lines that have no
    // speaker tag and no leading full-width blank.
    int lines = 0, titles = 0;
    // The scene text is stored in Big5, so the blank prefix is converted before rfind compares
    // bytes.
    const std::string open = B5("「"), thought = B5("『"), blank = B5("　");
    for (const story::Scene& sc : story::Scenes()) {
        // Scenes from files outside kFiles are skipped.
        if (std::find(std::begin(kFiles), std::end(kFiles), sc.file) == std::end(kFiles)) continue;
        for (const story::Step& st : sc.steps) {
            // Only steps of kind Line are checked. Other step kinds are neither checked nor
            // counted.
            if (st.kind != story::StepKind::Line) continue;
            ++lines;
            // The tag is empty for a line that names no speaker. Such a line counts as a title
            // unless it starts with the blank.
            const std::string tag = story::SpeakerTag(st.text);
            // A line passes if it has a speaker tag, or begins with a full-width blank, or comes
            // from Intros.txt. Intros.txt is the only file allowed untagged name lines.
            EXPECT_TRUE(!tag.empty() || st.text.rfind(blank, 0) == 0 ||
                        sc.file == std::string("Intros.txt"))
                << sc.key << ": " << ui::Big5ToUtf8(st.text);
            // LineProblem returns an empty string for a well-formed line. Otherwise its text is
            // the failure message, with the scene key added.
            EXPECT_EQ(story::LineProblem(st.text), "") << sc.key;
            // No closing bracket ends a speech or a thought.
            const std::string utf8 = ui::Big5ToUtf8(st.text);
            // The brackets are UTF-8 literals, so the check runs on the converted text rather than
            // on the Big5 bytes.
            for (const std::string close : {"」", "』"})
                EXPECT_FALSE(utf8.ends_with(close)) << sc.key << ": " << utf8;
            // The boolean adds 1 only for a line with no tag and no leading blank.
            titles += tag.empty() && st.text.rfind(blank, 0) != 0;
        }
    }
    // The five summands total 323 lines across the listed files. Any line added or removed in them
    // changes this number.
    EXPECT_EQ(lines, 33 + 112 + 71 + 4 + 103);
    // The 19 titles match the 19 place introductions in Rows. Each of those rows counts one line
    // under the empty speaker name.
    EXPECT_EQ(titles, 19);
}

// ---- the look command's edge cases

TEST_F(TownEventsTest, TheFashionRemarkNamesOnlyTheRankedGoods) {
    struct Case {
        int a, b, c;
        const char* line;
    };
    // The item names are converted to UTF-8 once so that the expected templates below can splice
    // them in.
    const std::string n3 = ui::Big5ToUtf8(ItemName(item::VigourPerfume)),
                      n5 = ui::Big5ToUtf8(ItemName(item::FloraePerfume)),
                      n7 = ui::Big5ToUtf8(ItemName(item::ComfortBath));
    // Expected lines for zero, one, two and three ranked goods. Each template has its own wording
    // and its own line breaks.
    const std::string want[] = {
        "緹菈「嗯～…沒什麼特別的消息啊…可惜。",
        "緹菈「現在最流行的是\n『" + n3 + "』噢。",
        "緹菈「最近流行『" + n3 + "』和\n『" + n5 + "』呢。",
        "緹菈「『" + n3 + "』和\n『" + n5 + "』還有\n『" + n7 + "』，是現在的流行噢。",
    };
    // With all three slots empty, the remark shows the line for no news.
    EXPECT_EQ(ui::Big5ToUtf8(story::FashionRemarkLine(kNoItem, kNoItem, kNoItem)), want[0]);
    // One ranked item gives the single-item template.
    EXPECT_EQ(ui::Big5ToUtf8(story::FashionRemarkLine(item::VigourPerfume, kNoItem, kNoItem)),
              want[1]);
    // Two ranked items give the two-item template.
    EXPECT_EQ(
        ui::Big5ToUtf8(story::FashionRemarkLine(item::VigourPerfume, item::FloraePerfume, kNoItem)),
        want[2]);
    // Three ranked items give the three-item template, with two line breaks.
    EXPECT_EQ(ui::Big5ToUtf8(story::FashionRemarkLine(item::VigourPerfume, item::FloraePerfume,
                                                      item::ComfortBath)),
              want[3]);
    // An id out of the goods' range names nothing, and ends the count there.
    EXPECT_EQ(ui::Big5ToUtf8(story::FashionRemarkLine(item::VigourPerfume, ItemId::FromNumber(200),
                                                      item::ComfortBath)),
              want[1]);
    // A negative first id names nothing. The count stops at zero even though the two ids after it
    // are valid.
    EXPECT_EQ(ui::Big5ToUtf8(story::FashionRemarkLine(ItemId::FromNumber(-5), item::FloraePerfume,
                                                      item::ComfortBath)),
              want[0]);
    // Every template with the longest goods names fits the page.
    int longest = 0;
    // Scans ids 1 to 63 for the name that is longest in Big5 bytes, starting from id 0. The strict
    // comparison keeps the lower id on a tie.
    for (int i = 1; i < 64; ++i)
        if (std::strlen(ItemName(ItemId::FromNumber(i))) >
            std::strlen(ItemName(ItemId::FromNumber(longest))))
            longest = i;
    // Placing the longest name in all three slots gives the widest three-item line. LineProblem
    // must still report nothing for it.
    EXPECT_EQ(
        story::LineProblem(story::FashionRemarkLine(
            ItemId::FromNumber(longest), ItemId::FromNumber(longest), ItemId::FromNumber(longest))),
        "");
}

TEST_F(TownEventsTest, ThePotionCommissionSaysTheOrdersAreFullAndFailsFirst) {
    test::EventResponders player(headless.Backend());
    // The commission flag is already set here, and day 96 lies between the hot spring and the
    // notice.
    Begin({.day = 96,
           .hour = 12,
           .place = place::Square,
           .flags = {flag::HotSpringFound, flag::LovePotionCommission}});
    // All four order slots are filled, with ids 1 to 4 and deadline 120, so no slot is free.
    for (int k = 0; k < 4; ++k) {
        // Each slot is reset to a default OrderSlot first, so nothing from an earlier state
        // survives apart from the two fields set next.
        Orders[k] = OrderSlot{};
        Orders[k].Id = 1 + k;
        Orders[k].Deadline = 120;
    }
    // With no slot free the event returns false, even though the full-orders line was shown.
    EXPECT_FALSE(EvLook013());
    // The full-orders message is the only line shown. No scene line follows it.
    EXPECT_EQ(transcript->Texts("line"), std::vector<std::string>{"無法再接受任何訂單了"});
    EXPECT_FALSE(ev->TestFlg(flag::LovePotionCommission) && DayMarks[mark::LovePotionNotice] != 0);
}

TEST_F(TownEventsTest, ConditionsFailInTheirOrderAndDrawOnlyWhenReached) {
    test::EventResponders player(headless.Backend());
    // Each case is set just outside a condition that its Rows row meets. For example, EvPeddle003
    // plays on day 125 but is tried here on day 124, and EvSearch000 plays on day 72 but is tried
    // here on day 71.
    const EventCase cases[] = {
        {.name = "the rival shop before the runaway, at night",
         .event = EvPeddle000,
         .before = {.day = 10, .hour = 20, .place = place::RivalShop}},
        {.name = "the contest evening on another day",
         .event = EvPeddle003,
         .before = {.day = 124, .hour = 20, .place = place::EventGround}},
        {.name = "the gate at noon with the invitation before day 191",
         .event = EvPeddle007,
         .before = {.day = 190,
                    .hour = 12,
                    .place = place::CastleGate,
                    .flags = {flag::PalaceInvitation}}},
        {.name = "the hot spring before day 72",
         .event = EvSearch000,
         .before = {.day = 71, .hour = 12, .place = place::Forest}},
        {.name = "the hot spring in the night search",
         .event = EvSearch000,
         .before = {.day = 80, .hour = 12, .place = place::Forest, .flags = {flag::NightSearch}}},
        {.name = "the hot spring found",
         .event = EvSearch000,
         .before =
             {.day = 80, .hour = 12, .place = place::Forest, .flags = {flag::HotSpringFound}}},
        {.name = "the gloat outside the shop",
         .event = EvTurnStart006,
         .before = {.day = 50,
                    .hour = 9,
                    .place = place::MixingRoom,
                    .marks = {{mark::CommissionExpired, 50}}}},
        {.name = "the gloat a day late",
         .event = EvTurnStart006,
         .before = {.day = 51,
                    .hour = 9,
                    .place = place::ShopInside,
                    .marks = {{mark::CommissionExpired, 50}}}},
        {.name = "the gloat at ten",
         .event = EvTurnStart006,
         .before = {.day = 50,
                    .hour = 10,
                    .place = place::ShopInside,
                    .marks = {{mark::CommissionExpired, 50}}}},
        {.name = "the notice past its window",
         .event = EvLook022,
         .before = {.day = 47, .hour = 12, .place = place::Square}},
        {.name = "the confession before the request",
         .event = EvLook016,
         .before = {.day = 60, .hour = 12, .place = place::Square}},
        {.name = "the potion before the hot spring",
         .event = EvLook013,
         .before = {.day = 100, .hour = 12, .place = place::Square}},
        {.name = "the volcano on its 13th day",
         .event = EvLook012,
         .before = {.day = 122,
                    .hour = 12,
                    .place = place::Square,
                    .marks = {{mark::VolcanoNotice, 110}}}},
        {.name = "an introduction again",
         .event = EvMove075,
         .before = {.day = 10, .hour = 12, .place = place::Square, .flags = {flag::IntroSquare}}},
        {.name = "an inspiration in the night search",
         .event = EvMove169,
         .before = {.day = 10,
                    .hour = 12,
                    .place = place::Forest,
                    .level = 2,
                    .flags = {flag::NightSearch}}},
        {.name = "an inspiration below its level",
         .event = EvMove171,
         .before = {.day = 10, .hour = 12, .place = place::Forest, .level = 2}},
        {.name = "the honey on day 215",
         .event = EvMove168,
         .before = {.day = 215, .hour = 12, .place = place::Forest, .level = 17}},
        {.name = "the bath in the night search",
         .event = EvMove187,
         .before =
             {.day = 10, .hour = 12, .place = place::HotSpring, .flags = {flag::NightSearch}}},
        {.name = "the crystal on day M+10",
         .event = EvMove117,
         .before = {.day = 190,
                    .hour = 10,
                    .place = place::Waterfall,
                    .marks = {{mark::LazarusMeetingDay, 180}},
                    .items = {{item::GravityCrystal, 1}}}},
        {.name = "the reminder with a crystal",
         .event = EvMove116,
         .before = {.day = 185,
                    .hour = 10,
                    .place = place::Waterfall,
                    .marks = {{mark::LazarusMeetingDay, 180}},
                    .items = {{item::GravityCrystal, 1}}}},
        {.name = "the recipe on day M+10",
         .event = EvMove146,
         .before = {.day = 190,
                    .hour = 12,
                    .place = place::ShopInside,
                    .marks = {{mark::LazarusMeetingDay, 180}}}},
        {.name = "the thought on day M+15",
         .event = EvMove118,
         .before = {.day = 195,
                    .hour = 12,
                    .place = place::Park,
                    .marks = {{mark::LazarusMeetingDay, 180}}}},
        {.name = "the thought after the delivery",
         .event = EvMove118,
         .before = {.day = 200,
                    .hour = 12,
                    .place = place::Park,
                    .flags = {flag::LazarusLeft},
                    .marks = {{mark::LazarusMeetingDay, 180}}}},
    };
    // This seed is the reference. firstDraw is the first value the generator gives after Srand(7).
    ui::Srand(7);
    const int firstDraw = ui::Rand();
    // Each case runs on its own fresh state from Begin.
    for (const EventCase& c : cases) {
        Begin(c.before);
        // The generator is reseeded after Begin, because Arrange may already have seeded it. If
        // the event draws nothing, the next Rand equals firstDraw again.
        ui::Srand(7);
        // Each case must return false. The case name appears in any failure.
        EXPECT_FALSE(c.event()) << c.name;
        EXPECT_EQ(ui::Rand(), firstDraw) << c.name;  // nothing drawn
        // A failing event must show no line.
        EXPECT_EQ(Lines(), 0) << c.name;
    }
    // This runs under the state left by the last case.
    EXPECT_FALSE(EvMove000());
    EXPECT_FALSE(EvLook020());  // flag 0 is never set
}

TEST_F(TownEventsTest, TheMeetingDrawsItsChanceBeforeTheEndingFlags) {
    test::EventResponders player(headless.Backend());
    // No ending seen: the chance is drawn all the same, and the meeting fails.
    Begin({.day = 180, .hour = 13, .place = place::Waterfall});
    // The generator is seeded for a pass so the draw itself does not decide the result. seeded
    // records the state before the event.
    SeedNextHalfChance(true);
    const std::uint32_t seeded = ui::RandState();
    EXPECT_FALSE(EvMove115());
    // The state has moved, so the chance was drawn before the missing ending flags made the event
    // fail.
    EXPECT_NE(ui::RandState(), seeded);
    // A failed draw fails it with an ending seen.
    Begin({.day = 180, .hour = 13, .place = place::Waterfall, .flags = {flag::EndingFloraeSeen}});
    // An ending is seen, but this draw fails, and the meeting does not happen.
    SeedNextHalfChance(false);
    EXPECT_FALSE(EvMove115());
    // Any one ending seen opens it; once met, never again.
    for (FlagId f : {flag::EndingFloraeSeen, flag::EndingDebtPaidSeen, flag::EndingGoodwillSeen,
                     flag::EndingPrinceSeen, flag::EndingRenetteSeen, flag::EndingCocotteSeen}) {
        // Day 203 at 17 is the last day and the last hour of the window that these checks reach.
        // Day 204 and hour 18 both fail below.
        Begin({.day = 203, .hour = 17, .place = place::Waterfall, .flags = {f}});
        SeedNextHalfChance(true);
        EXPECT_TRUE(EvMove115()) << f;
        // The mark records the day of the meeting, 203.
        EXPECT_EQ(DayMarks[mark::LazarusMeetingDay], 203);
        // The generator is reseeded for a pass so that only the meeting already having happened
        // can make the second try fail.
        SeedNextHalfChance(true);
        EXPECT_FALSE(EvMove115()) << f;
    }
    // Outside the afternoon or the window nothing is drawn.
    for (auto [day, hour] : {std::pair{180, 12}, std::pair{180, 18}, std::pair{204, 13}}) {
        Begin({.day = day,
               .hour = hour,
               .place = place::Waterfall,
               .flags = {flag::EndingFloraeSeen}});
        // The state is read after Begin. An unchanged state afterwards shows that the event made
        // no draw.
        const std::uint32_t state = ui::RandState();
        EXPECT_FALSE(EvMove115());
        EXPECT_EQ(ui::RandState(), state);
    }
}

TEST_F(TownEventsTest, ThreeLooksAtTheSquareOnDay30ReadTwoNoticesThenTheFashion) {
    // Day 30 at noon on the square. At that point the homepage notice and the spring festival
    // notice are both due and both unread.
    Begin({.day = 30, .hour = 12, .place = place::Square});
    struct Step {
        const char* event;
        int lines;
        // NeverSet marks a step that sets no flag. The check below skips it.
        FlagId flag;  // NeverSet: none
    };
    // Each step is one look. The first two looks read a notice and set its flag, which lets the
    // next look reach a later event. The third, with both flags set, falls through to EvLook028's
    // single line.
    for (const Step& s :
         {Step{"EvLook014", 2, flag::NoticeHomepage},
          Step{"EvLook022", 5, flag::NoticeSpringFestival}, Step{"EvLook028", 1, flag::NeverSet}}) {
        // Exactly one scene plays per look, and it is the named one.
        EXPECT_EQ(Look(), std::vector<std::string>{s.event});
        EXPECT_EQ(Lines(), s.lines) << s.event;
        // Only steps that name a flag check it.
        if (s.flag != flag::NeverSet) {
            EXPECT_TRUE(ev->TestFlg(s.flag)) << s.event;
        }
    }
    // Three looks leave the day, hour and place as they were, so looking takes no time.
    EXPECT_EQ(GameDay(), 30);
    EXPECT_EQ(GameHour(), 12);
    EXPECT_EQ(GameFlow->Place, place::Square);
}

TEST_F(TownEventsTest, OnDay96TheFullOrdersLineComesBeforeTheNoticeOfTheSameLook) {
    Begin({.day = 96, .hour = 12, .place = place::Square, .flags = {flag::HotSpringFound}});
    // All four slots are filled, the same way as in the commission test, so EvLook013 finds no
    // free slot.
    for (int k = 0; k < 4; ++k) {
        Orders[k] = OrderSlot{};
        Orders[k].Id = 1 + k;
        Orders[k].Deadline = 120;
    }
    // Only EvLook017 counts as played, yet the walk shows EvLook013's full-orders line first. The
    // walk then goes on to the complaint notice.
    EXPECT_EQ(Look(), std::vector<std::string>{"EvLook017"});
    const std::vector<std::string> lines = transcript->Texts("line");
    // One refusal line plus the complaint notice's six lines.
    ASSERT_EQ(lines.size(), 1u + 6u);
    EXPECT_EQ(lines[0], "無法再接受任何訂單了");
    EXPECT_TRUE(ev->TestFlg(flag::NoticeComplaint));
    // The refusal leaves the commission flag unset.
    EXPECT_FALSE(ev->TestFlg(flag::LovePotionCommission));
    // A slot free: the potion commission, with 蕾妮特.
    Orders[3] = OrderSlot{};
    // With the complaint already read, this look plays the commission.
    EXPECT_EQ(Look(), std::vector<std::string>{"EvLook013"});
    // 17 lines are the 11 lines of 緹菈 plus the 6 lines of 蕾妮特, as in the EvLook013 row of Rows.
    EXPECT_EQ(Lines(), 17);
    EXPECT_TRUE(ev->TestFlg(flag::LovePotionCommission));
    // The notice mark records day 96, the day the commission was taken.
    EXPECT_EQ(DayMarks[mark::LovePotionNotice], 96);
    // Taking the commission does not move the player from the square.
    EXPECT_EQ(GameFlow->Place, place::Square);
}

}  // namespace
