#pragma once
// A route plan (bench/routes/*.route, its form in bench/routes/README.md): the ending a
// run must reach and the steps the heroine takes on the way, read from a file.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Register.h"

namespace route {

// When a step is done.
enum class DoneKind { None, Event, Flag, Item, Recipe };

struct PlanStep {
    std::string name;
    int line = 0;                       // where the step starts in its file
    int firstDay = 0, lastDay = 286;    // inclusive
    std::vector<int> weekdays;          // ChkWeekday's numbers (-1: any working day); empty: any
    int firstHour = 0, lastHour = 23;   // inclusive
    std::string at;                     // a place's name, or "店裡"; empty: the shop
    std::optional<PlaceId> place;       // its place (a node of the maps); none: the shop
    std::vector<std::string> commands;  // captions, as written
    std::vector<int> commandIds;        // their CommandIds
    std::vector<int> answers;           // 1-based captions
    std::vector<std::pair<ItemId, int>> wants;  // item, units
    DoneKind done = DoneKind::None;
    std::string doneEvent;             // DoneKind::Event
    FlagId doneFlag = flag::NeverSet;  // DoneKind::Flag
    ItemId doneItem = kNoItem;         // item or recipe (the item it makes)
    int doneCount = 1;                 // DoneKind::Item: units held
    bool repeat = false;
    bool idle = false;  // a step in the shop: nothing mixing in its hours
    // The steps after it do not wait for it; its window passing undone is no fault.
    bool optional = false;
};

// What the shopkeeper secures for the plan's ending, whatever the seed: the reputation
// held at `reputation` or more on the days repFrom..repTo (the test on the last), and
// `level` reached by the day `levelBy`. 0: no goal.
struct Goals {
    int reputation = 0, repFrom = -1, repTo = -1;
    int level = 0, levelBy = -1;
};

// Experience a day the shop's mixing and a plan's own steps bring about, which the
// level's goal counts on before it sends her to the library; and the days before the
// goal's day from which it counts: the early levels come fast by themselves, and reading
// then would keep her from the shop and bring the library's story scenes before their
// steps.
constexpr int kShopExpPerDay = 3;
// The beauty contest, the reputation's test: won with kContestReputation on the morning
// of its day (after that morning's rest-day reckoning). Peddling raises the reputation
// only below that value.
constexpr int kBeautyContestDay = 179;
constexpr int kContestReputation = 20;
constexpr int kLevelLookAhead = 75;
// The reputation's days hold on `day`.
bool HoldingReputation(const Goals& goals, int day);
// The level's goal lags on `day` at `level` and `experience` (0..99): the experience
// still needed is more than kShopExpPerDay a day brings by the goal's day. Never on the
// reputation's days: they keep her in the shop.
bool LevelBehind(const Goals& goals, int day, int level, int experience);

struct Plan {
    std::string file;
    std::string name;  // `route`
    int endingSlot = -1, endingNumber = -1;
    std::string after;  // a route's file name (no folder, no extension), or empty
    std::string policy = "plain";
    std::string orders = "accept";  // customers' order offers: accept, or refuse (unless
                                    // they can be handed over on the spot)
    std::vector<std::pair<ItemId, int>> wants;
    Goals goals;
    std::vector<PlanStep> steps;
};

// The step's window holds on `day` at `hour` (its days, weekdays and hours).
bool WindowHolds(const PlanStep& s, int day, int hour);
// When a walk of `hours` set out at `hour` of `day` arrives; past 23:00 it arrives on the
// next day (only the night search walks then).
void Arrival(int day, int hour, int hours, int& arrivalDay, int& arrivalHour);

// Reads a plan; on a fault, false and `error` as "FILE:LINE: what is wrong".
bool ParsePlan(const std::string& text, const std::string& file, Plan& plan, std::string& error);
bool LoadPlan(const std::string& path, Plan& plan, std::string& error);

// An item by its name in the story's register (LightStone), its name in the catalogue
// (光魔法石) or its number 0..127; none for none.
std::optional<ItemId> ItemByName(const std::string& name);
// A flag by its name in the story's register (RenetteMet) or its number 0..1023; none
// for neither.
std::optional<FlagId> FlagByName(const std::string& name);
// `want ITEM COUNT`: the item and a count of at least 1.
bool Want(const std::vector<std::string>& args, ItemId& item, int& count);

// The place code of a map place's name (either of its names in MapTables), -1 for none.
std::optional<PlaceId> PlaceByName(const std::string& name);
// The CommandId of a command-menu caption (the README's words or the buttons'), -1 for none.
int CommandByCaption(const std::string& caption);
// The button's caption of a CommandId ("?" for none).
std::string CommandCaption(int id);
// A place code's name on the maps (the shop and the rooms by their number).
std::string PlaceName(PlaceId place);

}  // namespace route
