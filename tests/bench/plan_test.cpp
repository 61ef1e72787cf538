// The route plan's reader: the form of bench/routes/README.md, and a clear file:line
// for every fault in a plan.
#include "bench/route/Plan.h"

#include <gtest/gtest.h>

#include <string>

#include "core/Register.h"
#include "town/EvCommands.h"

namespace {

using route::DoneKind;
using route::Plan;

// Feeds one plan that uses every key: plan-wide keys before the first step, indented keys under
// each `step`, and a `#` comment both on its own line and after a value. The trailing comment is
// dropped from the route's name.
TEST(PlanTest, ReadsTheFormOfTheReadme) {
    // Blank and comment lines still count toward line numbers: `step 森林之泉的戒指` is the file's
    // eleventh line, which `s.line` checks below.
    const std::string text =
        "# a comment\n"
        "route 王子                  # the route's name\n"
        "ending 1 3\n"
        "after renette\n"
        "policy rich\n"
        "orders refuse\n"
        "want 54 1\n"
        "reputation 22 160-179\n"
        "level 19 225\n"
        "\n"
        "step 森林之泉的戒指\n"
        "  days 144-286\n"
        "  weekdays 1 3\n"
        "  hours 10-15\n"
        "  at 森林之泉\n"
        "  do 移動 到城門 進入\n"
        "  answer 2 1\n"
        "  want 104 1\n"
        "  done event EvMove009\n"
        "  repeat\n"
        "  idle\n"
        "  optional\n"
        "step 舞會\n"
        "  days 281\n"
        "  at 店裡\n"
        "  done flag 402\n";
    Plan plan;
    std::string error;
    // ParsePlan reads the text into `plan` and returns true. On a fault it returns false and fills
    // `error`, prefixed with the name given here as the file.
    ASSERT_TRUE(route::ParsePlan(text, "p.route", plan, error)) << error;
    EXPECT_EQ(plan.name, "王子");
    EXPECT_EQ(plan.endingSlot, 1);
    EXPECT_EQ(plan.endingNumber, 3);
    EXPECT_EQ(plan.after, "renette");
    EXPECT_EQ(plan.policy, "rich");
    ASSERT_EQ(plan.wants.size(), 1u);
    // `reputation 22 160-179` splits into a value and an inclusive day range. `level 19 225`
    // splits into a level and the day it is due by.
    EXPECT_EQ(plan.goals.reputation, 22);
    EXPECT_EQ(plan.goals.repFrom, 160);
    EXPECT_EQ(plan.goals.repTo, 179);
    EXPECT_EQ(plan.goals.level, 19);
    EXPECT_EQ(plan.goals.levelBy, 225);
    ASSERT_EQ(plan.steps.size(), 2u);
    const route::PlanStep& s = plan.steps[0];
    EXPECT_EQ(plan.orders, "refuse");
    // Lines count from 1, so a step records the line of its own `step` keyword.
    EXPECT_EQ(s.line, 11);
    EXPECT_EQ(s.firstDay, 144);
    EXPECT_EQ(s.lastDay, 286);
    EXPECT_EQ(s.weekdays, (std::vector<int>{1, 3}));
    EXPECT_EQ(s.firstHour, 10);
    EXPECT_EQ(s.lastHour, 15);
    // The `at` name is looked up on the maps and stored as a place id.
    EXPECT_EQ(s.place, place::ForestSpring);
    // Each word after `do` is matched to a menu command, and the ids stay in the order written.
    EXPECT_EQ(s.commandIds,
              (std::vector<int>{command::kMove, command::kToCastleGate, command::kEnter}));
    EXPECT_EQ(s.answers, (std::vector<int>{2, 1}));
    EXPECT_EQ(s.done, DoneKind::Event);
    // An event is kept by its name as written; it is not looked up.
    EXPECT_EQ(s.doneEvent, "EvMove009");
    EXPECT_TRUE(s.repeat);
    EXPECT_TRUE(s.idle);
    EXPECT_TRUE(s.optional);
    const route::PlanStep& ball = plan.steps[1];
    EXPECT_EQ(ball.firstDay, 281);
    // A single day such as `days 281` sets both ends of the range to that day.
    EXPECT_EQ(ball.lastDay, 281);
    // `店裡` is not a place on the maps (PlaceByName gives nullopt for it below), so the step has no
    // place. That is allowed here because the step has no `do` commands.
    EXPECT_FALSE(ball.place);
    EXPECT_EQ(ball.done, DoneKind::Flag);
    // A flag given by number resolves to the same id as its register name: 402 is RoutePrince.
    EXPECT_EQ(ball.doneFlag, flag::RoutePrince);
    EXPECT_FALSE(ball.repeat);
    EXPECT_FALSE(ball.optional);
}

TEST(PlanTest, NamesTheLineOfEachFault) {
    const std::string head = "route r\nending 10 0\n";
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"ending 10 0\n", "p.route:0: the plan has no `route` line"},
        {"route r\n", "p.route:0: the plan has no `ending` line"},
        {head + "ending 11 0\n", "p.route:3: ending needs a slot 0..10 and a number 0..5"},
        {head + "policy lazy\n", "p.route:3: policy is plain, rich, goodwill, short or help"},
        {head + "colour red\n", "p.route:3: unknown key 'colour'"},
        {head + "orders maybe\n", "p.route:3: orders is accept or refuse"},
        {head + "reputation 22\n",
         "p.route:3: reputation needs a value 1..100 and days within 0..286"},
        {head + "reputation 0 160-179\n",
         "p.route:3: reputation needs a value 1..100 and days within 0..286"},
        {head + "reputation 22 179-160\n",
         "p.route:3: reputation needs a value 1..100 and days within 0..286"},
        {head + "level 21 225\n", "p.route:3: level needs a level 2..20 and a day 0..286"},
        {head + "level 19 300\n", "p.route:3: level needs a level 2..20 and a day 0..286"},
        {head + "step s\n  days 300\n  done flag 1\n",
         "p.route:4: days needs a day or a range within 0..286"},
        {head + "step s\n  hours 15-10\n  done flag 1\n",
         "p.route:4: hours needs an hour or a range within 0..23"},
        {head + "step s\n  at 月亮\n  done flag 1\n",
         "p.route:4: no place named '月亮' on the maps"},
        {head + "step s\n  at 大公園\n  do 飛翔\n  done flag 1\n",
         "p.route:5: no command '飛翔' in the command menus"},
        {head + "step s\n  answer 0\n  done flag 1\n", "p.route:4: a caption number is 1..9"},
        {head + "step s\n  done money 5\n",
         "p.route:4: done needs `event NAME`, `flag FLAG`, `item ITEM [COUNT]` or `recipe ITEM`"},
        {head + "step s\n  done recipe 200\n",
         "p.route:4: done needs `event NAME`, `flag FLAG`, `item ITEM [COUNT]` or `recipe ITEM`"},
        {head + "step s\n  done flag NoSuchFlag\n",
         "p.route:4: done needs `event NAME`, `flag FLAG`, `item ITEM [COUNT]` or `recipe ITEM`"},
        {head + "step s\n  done item 月光石\n",
         "p.route:4: done needs `event NAME`, `flag FLAG`, `item ITEM [COUNT]` or `recipe ITEM`"},
        {head + "want 128 1\n",
         "p.route:3: want needs an item (by name or number) and a count of at least 1"},
        {head + "want LightStone 0\n",
         "p.route:3: want needs an item (by name or number) and a count of at least 1"},
        {head + "step s\n  at 大公園\n", "p.route:3: step 's' has no `done` line"},
        {head + "step s\n  done flag 1\npolicy rich\n",
         "p.route:5: 'policy' after the first step must be indented under it"},
        {head + "step s\n  do 觀察\n  done flag 1\n",
         "p.route:3: step 's' has commands but no place on the maps"},
    };
    for (const auto& c : cases) {
        // A fresh Plan and error string for each case, so nothing parsed by an earlier case can
        // affect the next.
        Plan plan;
        std::string error;
        EXPECT_FALSE(route::ParsePlan(c.text, "p.route", plan, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

// Flags and items by the names the story's data gives them (the register's), items also
// by the catalogue's names, and both by number.
TEST(PlanTest, ReadsFlagsAndItemsByTheirNames) {
    // Items are accepted by register name (LightStone), by catalogue name (願望秘石, 光魔法石) or by
    // number. Flags are accepted by register name or number.
    Plan plan;
    std::string error;
    ASSERT_TRUE(
        route::ParsePlan("route r\nending 10 0\nwant LightStone 1\nwant 願望秘石 3\n"
                         "step a\n  done flag RenetteMet\n"
                         "step b\n  want CurePotion 1\n  done item Nightglow 3\n"
                         "step c\n  done item 光魔法石\n"
                         "step d\n  done recipe FreshnessSpellPotion\n"
                         "step e\n  done flag 402\n",
                         "p.route", plan, error))
        << error;
    // Plan-wide wants keep their file order, with the count that follows each item.
    EXPECT_EQ(plan.wants,
              (std::vector<std::pair<ItemId, int>>{{item::LightStone, 1}, {item::WishStone, 3}}));
    ASSERT_EQ(plan.steps.size(), 5u);
    EXPECT_EQ(plan.steps[0].doneFlag, flag::RenetteMet);
    // A `want` under a step goes to that step's wants, not the plan's.
    EXPECT_EQ(plan.steps[1].wants, (std::vector<std::pair<ItemId, int>>{{item::CurePotion, 1}}));
    EXPECT_EQ(plan.steps[1].doneItem, item::Nightglow);
    // `done item Nightglow 3` carries a count. Step c gives no count, and the test does not check
    // its default.
    EXPECT_EQ(plan.steps[1].doneCount, 3);
    EXPECT_EQ(plan.steps[2].doneItem, item::LightStone);
    EXPECT_EQ(plan.steps[3].done, DoneKind::Recipe);
    EXPECT_EQ(plan.steps[3].doneItem, item::FreshnessSpellPotion);
    // `flag 402` and the name RoutePrince give the same flag.
    EXPECT_EQ(plan.steps[4].doneFlag, flag::RoutePrince);
}

TEST(PlanTest, ReadsARecipeAsTheDoneOfAStep) {
    Plan plan;
    std::string error;
    // A recipe may be given by number: 32 resolves to FreshnessSpellPotion. A number that is no
    // recipe, such as 200, is refused in the fault table above.
    ASSERT_TRUE(route::ParsePlan("route r\nending 10 0\nstep s\n  at 大公園\n  done recipe 32\n",
                                 "p.route", plan, error))
        << error;
    ASSERT_EQ(plan.steps.size(), 1u);
    EXPECT_EQ(plan.steps[0].done, DoneKind::Recipe);
    EXPECT_EQ(plan.steps[0].doneItem, item::FreshnessSpellPotion);
}

// A walk arrives at its hour; in the night search it goes on past midnight into the next
// day, where the step's window is read again.
TEST(PlanTest, AWalkPastMidnightArrivesOnTheNextDay) {
    // `night` limits only the days, 237 to 261. Its hours are left as default, and the cases below
    // show it holding at both hour 22 and hour 0.
    route::PlanStep night;
    night.firstDay = 237;
    night.lastDay = 261;
    route::PlanStep evening = night;
    evening.firstHour = 18;
    evening.lastHour = 22;
    route::PlanStep working = night;
    // `{-1}` is the weekday value the cases treat as working days: day 239 fails and day 240
    // holds.
    working.weekdays = {-1};
    // Each case gives a start day and hour, a walk in hours, the expected arrival, the step to
    // test, and whether its window holds on arrival.
    const struct {
        int day, hour, walk, arrivalDay, arrivalHour;
        const route::PlanStep* step;
        bool holds;
    } cases[] = {
        {237, 21, 1, 237, 22, &night, true},   {237, 23, 1, 238, 0, &night, true},
        {237, 23, 3, 238, 2, &evening, false}, {237, 20, 2, 237, 22, &evening, true},
        {261, 23, 1, 262, 0, &night, false},   {236, 23, 1, 237, 0, &night, true},
        {238, 23, 1, 239, 0, &working, false},  // day 239 is a rest day
        {239, 23, 1, 240, 0, &working, true},
    };
    for (const auto& c : cases) {
        // Both outputs start at -1, so a value Arrival fails to write shows up as a mismatch.
        int day = -1, hour = -1;
        route::Arrival(c.day, c.hour, c.walk, day, hour);
        EXPECT_EQ(day, c.arrivalDay) << c.day << " " << c.hour;
        EXPECT_EQ(hour, c.arrivalHour) << c.day << " " << c.hour;
        // The window is tested at the arrival time, not at the start of the walk.
        EXPECT_EQ(route::WindowHolds(*c.step, day, hour), c.holds) << c.day << " " << c.hour;
    }
}

// The level's goal sends her to the library only when the experience still needed
// outruns the shop's own pace in the days left: not early in the year, when the levels
// come by themselves (reading from day 0 brought the library's recipe scene before its
// step and left the shop bare), and every day once the goal's day is near or past.
TEST(PlanTest, TheLevelGoalLagsOnlyBehindItsPace) {
    route::Goals goals;
    goals.level = 19;
    goals.levelBy = 225;
    // The table's own notes count 100 experience per level and 3 a day toward day 225. For
    // example, day 150, level 17, 25 experience needs 175 and 225 come, so she is not behind. A
    // need equal to the pace, 75 against 75 on day 200, is not behind either.
    const struct {
        int day, level, experience;
        bool behind;
    } cases[] = {
        {0, 1, 0, false},      // far ahead of the goal's day
        {149, 10, 0, false},   // before the days counted
        {150, 16, 0, true},    // 300 needed, 225 come in 75 days
        {150, 17, 25, false},  // 175 needed, 225 come
        {200, 18, 25, false},  // 75 needed, 75 come
        {200, 18, 99, false},  // 1 needed
        {200, 18, 0, true},    // 100 needed, 75 come
        {225, 18, 99, true},   // the goal's day, still short
        {240, 18, 0, true},    // past it
        {240, 19, 0, false},   // reached
        {240, 20, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(route::LevelBehind(goals, c.day, c.level, c.experience), c.behind)
            << "day " << c.day << " level " << c.level << " experience " << c.experience;
    // A default Goals sets no level goal, so no day or level makes it behind.
    EXPECT_FALSE(route::LevelBehind(route::Goals{}, 240, 1, 0)) << "no goal, never behind";
    // The reputation's days keep her in the shop: the reading waits for their end, and
    // then the days left ask for more of it.
    goals.reputation = 22;
    goals.repFrom = 155;
    goals.repTo = 179;
    for (const auto& [day, behind] :
         {std::pair{154, true}, {155, false}, {179, false}, {180, true}})
        EXPECT_EQ(route::LevelBehind(goals, day, 16, 0), behind) << "day " << day;
}

// HoldingReputation is true only inside the inclusive range repFrom..repTo, so both end days hold.
TEST(PlanTest, TheReputationIsHeldOnItsDaysOnly) {
    route::Goals goals;
    goals.reputation = 22;
    goals.repFrom = 160;
    goals.repTo = 179;
    for (const auto& [day, holds] : {std::pair{159, false}, {160, true}, {179, true}, {180, false}})
        EXPECT_EQ(route::HoldingReputation(goals, day), holds) << day;
    // With no reputation goal set, no day holds.
    EXPECT_FALSE(route::HoldingReputation(route::Goals{}, 170));
}

// A command is found both by the button's caption and by the player's own wording, so 搜索 and 搜尋
// give the same id. A word matching neither gives -1.
TEST(PlanTest, TakesTheButtonsCaptionsAndThePlayersWords) {
    const struct {
        const char* caption;
        int id;
    } cases[] = {
        {"搜索", command::kSearch},
        {"搜尋", command::kSearch},
        {"市集", command::kMarket},
        {"市場", command::kMarket},
        {"花圃", command::kFlowerbed},
        {"花壇", command::kFlowerbed},
        {"拜訪店家", command::kVisitShop},
        {"往城門", command::kToCastleGate},
        {"到廣場", command::kToSquare},
        {"出去", command::kGoOut},
        {"走路", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(route::CommandByCaption(c.caption), c.id) << c.caption;
    // A place is found by its full name and by its short name. A name not on the maps, such as 店裡,
    // gives nullopt rather than an id.
    EXPECT_EQ(route::PlaceByName("黑貓魔法店"), place::ShopFront);
    EXPECT_EQ(route::PlaceByName("大公園"), place::Park);
    EXPECT_EQ(route::PlaceByName("弗洛愛爾摩斯大公園"), place::Park);
    EXPECT_EQ(route::PlaceByName("鎮上"), place::LandTown);
    EXPECT_EQ(route::PlaceByName("店裡"), std::nullopt);
}

}  // namespace
