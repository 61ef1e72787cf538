/*
 * Reads a route plan's text into a Plan and answers questions the route asks of it. Lines before
 * the first `step` set the plan's own keys; the lines indented under a `step` fill that step.
 * Item, flag, place and command names are resolved as each line is read, so a loaded plan already
 * holds their ids. Once all lines are read, checks run on the whole plan. The remaining functions
 * test a step's window, the reputation and level goals against the day, and the arrival time of a
 * trip.
 */
#include "bench/route/Plan.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "bench/route/Shopkeeper.h"
#include "core/Register.h"
#include "platform/Big5.h"
#include "shop/Catalog.h"
#include "shop/GameState.h"
#include "town/MapTables.h"

namespace route {

namespace {

// The `at` value naming the shop itself rather than a map place; a step at it keeps no PlaceId.
constexpr const char* kShopName = "店裡";

// Each CommandId's captions: the button's own, then other words a player uses for it.
constexpr const char* kCaptions[18][2] = {
    {"觀察", nullptr},    {"交談", nullptr},    {"叫賣", nullptr},     {"搜索", "搜尋"},
    {"市集", "市場"},     {"移動", nullptr},    {"地圖", nullptr},     {"進入", nullptr},
    {"取消", nullptr},    {"花圃", "花壇"},     {"拜訪住家", nullptr}, {"拜訪商店", "拜訪店家"},
    {"出去", nullptr},    {"圖書館", nullptr},  {"閱讀", nullptr},     {"交貨", nullptr},
    {"往城門", "到城門"}, {"往廣場", "到廣場"},
};

// Strips spaces, tabs and carriage returns from both ends; a line with nothing else left becomes
// empty.
std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// A whole decimal number (a leading minus allowed).
bool Number(const std::string& s, int& out) {
    // An empty string is rejected here because strtol would return 0 with `end` already at the
    // terminator.
    if (s.empty()) return false;
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    // strtol must consume the whole string, so "12x" fails; the ±1000000 bound keeps the cast to
    // int exact.
    if (*end != '\0' || v < -1000000 || v > 1000000) return false;
    out = static_cast<int>(v);
    return true;
}

constexpr const char* kWantError =
    "want needs an item (by name or number) and a count of at least 1";
constexpr const char* kDoneError =
    "done needs `event NAME`, `flag FLAG`, `item ITEM [COUNT]` or `recipe ITEM`";

// "a-b" or "a", each within lo..hi.
bool Range(const std::string& s, int lo, int hi, int& a, int& b) {
    // The search for the dash starts at index 1, so the minus of a lone "-3" is read as a sign,
    // not a range; "10-20" splits at 2 into a=10, b=20.
    const auto dash = s.find('-', 1);
    if (dash == std::string::npos) {
        if (!Number(s, a)) return false;
        b = a;
    } else if (!Number(s.substr(0, dash), a) || !Number(s.substr(dash + 1), b)) {
        return false;
    }
    // A reversed range such as "20-10" fails, as does any end outside lo..hi.
    return lo <= a && a <= b && b <= hi;
}

}  // namespace

// True only when a reputation goal is set and the day lies within repFrom..repTo, both ends
// included.
bool HoldingReputation(const Goals& goals, int day) {
    return goals.reputation > 0 && day >= goals.repFrom && day <= goals.repTo;
}

bool LevelBehind(const Goals& goals, int day, int level, int experience) {
    // No level goal, or the goal already reached, never lags.
    if (goals.level <= 0 || level >= goals.level) return false;
    // The reputation's days are the shop's: the reading waits for their end.
    if (HoldingReputation(goals, day)) return false;
    // The experience still needed against what the shop's mixing and the plan's own
    // library visits bring in the days left; from the goal's day on, every day lags.
    const int need = (goals.level - level) * 100 - experience;
    const int daysLeft = goals.levelBy - day;
    // Only days within kLevelLookAhead of levelBy can lag; past levelBy, daysLeft clamps to 0, so
    // any need above 0 lags.
    return daysLeft <= kLevelLookAhead && need > kShopExpPerDay * std::max(daysLeft, 0);
}

// A number that parses is taken as a raw item number and never tried as a name; numbers outside
// 0..kItemCount-1 give nullopt.
std::optional<ItemId> ItemByName(const std::string& name) {
    int n = -1;
    // The plan names the item by the register's name, the catalogue's or bare.
    if (Number(name, n)) {
        if (n < 0 || n >= kItemCount) return std::nullopt;
        return ItemId::FromNumber(n);
    }
    if (const int r = story::RegisterNumber(story::RegisterKind::Item, name); r >= 0)
        return ItemId::FromNumber(r);
    // The catalogue's Big5 names are compared after conversion to UTF-8; the first match wins.
    for (ItemId i : AllItems())
        if (name == ui::Big5ToUtf8(ItemName(i))) return i;
    return std::nullopt;
}

// Exactly two words: an item and a count of at least 1; `item` is set even when the count then
// fails.
bool Want(const std::vector<std::string>& args, ItemId& item, int& count) {
    const std::optional<ItemId> named = args.size() == 2 ? ItemByName(args[0]) : std::nullopt;
    if (!named) return false;
    item = *named;
    return Number(args[1], count) && count >= 1;
}

std::optional<FlagId> FlagByName(const std::string& name) {
    int n = -1;
    // A name that is not a number goes to the flag register; any result outside 0..1023 gives
    // nullopt.
    if (!Number(name, n)) n = story::RegisterNumber(story::RegisterKind::Flag, name);
    // The plan names the flag by the register's name or bare.
    if (n < 0 || n >= 1024) return std::nullopt;
    return FlagId::FromNumber(n);
}

// Town nodes are searched before land nodes, each by name or menu name, so a name both maps share
// resolves to the town.
std::optional<PlaceId> PlaceByName(const std::string& name) {
    for (int i = 0; i < kTownNodes; ++i)
        if (name == kTownPlaces[i].name || name == kTownPlaces[i].menuName) return TownNodePlace(i);
    for (int i = 0; i < kLandNodes; ++i)
        if (name == kLandPlaces[i].name || name == kLandPlaces[i].menuName) return LandNodePlace(i);
    return std::nullopt;
}

// The index in kCaptions is the command's id; aliases match like the button's caption, and unknown
// captions give -1.
int CommandByCaption(const std::string& caption) {
    for (int id = 0; id < 18; ++id)
        for (const char* c : kCaptions[id])
            if (c && caption == c) return id;
    return -1;
}

// Always the button's own caption, never an alias; "?" for ids outside 0..17.
std::string CommandCaption(int id) { return id >= 0 && id < 18 ? kCaptions[id][0] : "?"; }

std::string PlaceName(PlaceId place) {
    // The node number alone cannot tell the maps apart, so each branch checks that the place
    // rebuilds from the node on that map.
    const int node = MapNodeOf(place);
    if (place == TownNodePlace(node) && node < kTownNodes) return kTownPlaces[node].name;
    if (place == LandNodePlace(node) && node < kLandNodes) return kLandPlaces[node].name;
    return "place " + std::to_string(place.Number());
}

bool ParsePlan(const std::string& text, const std::string& file, Plan& plan, std::string& error) {
    // The plan is reset first; a failed parse leaves whatever was read up to the failing line.
    plan = Plan{};
    plan.file = file;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    // Points at the last step; it is reset right after each emplace_back, so growth of `steps`
    // never leaves it dangling.
    PlanStep* step = nullptr;
    auto fail = [&](const std::string& what) {
        error = file + ":" + std::to_string(lineNo) + ": " + what;
        return false;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        // A '#' anywhere starts a comment, so no name can contain one.
        const auto hash = raw.find('#');
        // Indentation is judged on the raw line, before trimming removes it.
        const bool indented = !raw.empty() && (raw[0] == ' ' || raw[0] == '\t');
        const std::string line = Trim(hash == std::string::npos ? raw : raw.substr(0, hash));
        if (line.empty()) continue;
        std::istringstream words(line);
        std::string key;
        words >> key;
        std::vector<std::string> args;
        for (std::string w; words >> w;) args.push_back(w);
        // `rest` keeps the inner spaces after the key, for names with spaces (step, route, at).
        const std::string rest = Trim(line.substr(key.size()));

        if (key == "step") {
            if (indented) return fail("a step starts at the line's beginning");
            if (rest.empty()) return fail("a step needs a name");
            plan.steps.emplace_back();
            step = &plan.steps.back();
            step->name = rest;
            step->line = lineNo;
            continue;
        }
        // Unindented lines, and indented ones before any step, are plan keys; once a step exists
        // an unindented key other than `step` is an error.
        if (!indented || !step) {
            if (step && !indented)
                return fail("'" + key + "' after the first step must be indented under it");
            if (key == "route") {
                if (rest.empty()) return fail("route needs a name");
                plan.name = rest;
            } else if (key == "ending") {
                // The check at the end relies on endingSlot staying below 0 until an `ending` line
                // sets it.
                if (args.size() != 2 || !Number(args[0], plan.endingSlot) ||
                    !Number(args[1], plan.endingNumber) || plan.endingSlot < 0 ||
                    plan.endingSlot > 10 || plan.endingNumber < 0 || plan.endingNumber > 5)
                    return fail("ending needs a slot 0..10 and a number 0..5");
            } else if (key == "after") {
                if (args.size() != 1) return fail("after needs one route's file name");
                plan.after = args[0];
            } else if (key == "policy") {
                // The policy is checked through PolicyByName but stored by its name.
                Policy policy;
                if (args.size() != 1 || !PolicyByName(args[0], policy))
                    return fail(std::string("policy is ") + kPolicyNames);
                plan.policy = args[0];
            } else if (key == "orders") {
                if (args.size() != 1 || (args[0] != "accept" && args[0] != "refuse"))
                    return fail("orders is accept or refuse");
                plan.orders = args[0];
            } else if (key == "want") {
                ItemId item = kNoItem;
                int count = 0;
                if (!Want(args, item, count)) return fail(kWantError);
                // Repeated `want` lines for one item are kept as separate entries.
                plan.wants.emplace_back(item, count);
            } else if (key == "reputation") {
                Goals& g = plan.goals;
                if (args.size() != 2 || !Number(args[0], g.reputation) || g.reputation < 1 ||
                    g.reputation > 100 || !Range(args[1], 0, 286, g.repFrom, g.repTo))
                    return fail("reputation needs a value 1..100 and days within 0..286");
            } else if (key == "level") {
                Goals& g = plan.goals;
                if (args.size() != 2 || !Number(args[0], g.level) || g.level < 2 || g.level > 20 ||
                    !Number(args[1], g.levelBy) || g.levelBy < 0 || g.levelBy > 286)
                    return fail("level needs a level 2..20 and a day 0..286");
            } else {
                return fail("unknown key '" + key + "'");
            }
            continue;
        }
        // A line of the step.
        if (key == "days") {
            if (args.size() != 1 || !Range(args[0], 0, 286, step->firstDay, step->lastDay))
                return fail("days needs a day or a range within 0..286");
        } else if (key == "weekdays") {
            if (args.empty()) return fail("weekdays needs at least one weekday");
            for (const std::string& a : args) {
                int w = 0;
                // -1 stands for every weekday but the week's last, as WindowHolds reads it.
                if (!Number(a, w) || w < -1 || w > 5) return fail("a weekday is -1..5");
                step->weekdays.push_back(w);
            }
        } else if (key == "hours") {
            if (args.size() != 1 || !Range(args[0], 0, 23, step->firstHour, step->lastHour))
                return fail("hours needs an hour or a range within 0..23");
        } else if (key == "at") {
            if (rest != kShopName && !PlaceByName(rest))
                return fail("no place named '" + rest + "' on the maps");
            step->at = rest;
            // A step at the shop keeps its `at` text but no place.
            step->place = rest == kShopName ? std::nullopt : PlaceByName(rest);
        } else if (key == "do") {
            if (args.empty()) return fail("do needs at least one command");
            for (const std::string& a : args) {
                const int id = CommandByCaption(a);
                if (id < 0) return fail("no command '" + a + "' in the command menus");
                step->commands.push_back(a);
                step->commandIds.push_back(id);
            }
        } else if (key == "answer") {
            if (args.empty()) return fail("answer needs at least one caption number");
            for (const std::string& a : args) {
                int n = 0;
                if (!Number(a, n) || n < 1 || n > 9) return fail("a caption number is 1..9");
                step->answers.push_back(n);
            }
        } else if (key == "want") {
            ItemId item = kNoItem;
            int count = 0;
            if (!Want(args, item, count)) return fail(kWantError);
            step->wants.emplace_back(item, count);
        } else if (key == "done") {
            // A later `done` line in the same step replaces an earlier one.
            if (args.size() < 2) return fail(kDoneError);
            if (args[0] == "event" && args.size() == 2) {
                step->done = DoneKind::Event;
                step->doneEvent = args[1];
            } else if (args[0] == "flag" && args.size() == 2 && FlagByName(args[1])) {
                step->done = DoneKind::Flag;
                step->doneFlag = *FlagByName(args[1]);
            } else if (args[0] == "item" && (args.size() == 2 || args.size() == 3) &&
                       ItemByName(args[1]) &&
                       (args.size() == 2 ||
                        (Number(args[2], step->doneCount) && step->doneCount >= 1))) {
                step->done = DoneKind::Item;
                step->doneItem = *ItemByName(args[1]);
            } else if (args[0] == "recipe" && args.size() == 2 && ItemByName(args[1]) &&
                       InGoodsRange(*ItemByName(args[1]))) {
                step->done = DoneKind::Recipe;
                step->doneItem = *ItemByName(args[1]);
            } else {
                return fail(kDoneError);
            }
        } else if (key == "idle") {
            if (!args.empty()) return fail("idle takes nothing");
            step->idle = true;
        } else if (key == "optional") {
            if (!args.empty()) return fail("optional takes nothing");
            step->optional = true;
        } else if (key == "repeat") {
            if (!args.empty()) return fail("repeat takes nothing");
            step->repeat = true;
        } else {
            return fail("unknown key '" + key + "' in a step");
        }
    }
    lineNo = 0;
    if (plan.name.empty()) return fail("the plan has no `route` line");
    if (plan.endingSlot < 0) return fail("the plan has no `ending` line");
    for (const PlanStep& s : plan.steps) {
        lineNo = s.line;
        if (s.done == DoneKind::None) return fail("step '" + s.name + "' has no `done` line");
        // Commands are given on a map place, so a step at the shop cannot carry `do`.
        if (!s.place && !s.commands.empty())
            return fail("step '" + s.name + "' has commands but no place on the maps");
    }
    return true;
}

// Day and hour ranges include both ends; a step with no weekdays holds on every day of its range.
bool WindowHolds(const PlanStep& s, int day, int hour) {
    if (day < s.firstDay || day > s.lastDay) return false;
    if (hour < s.firstHour || hour > s.lastHour) return false;
    if (s.weekdays.empty()) return true;
    const int weekday = day % kDaysPerWeek;
    return std::any_of(s.weekdays.begin(), s.weekdays.end(), [weekday](int w) {
        // A weekday of -1 matches any day whose remainder is not kDaysPerWeek-1.
        return w >= 0 ? weekday == w : weekday != kDaysPerWeek - 1;
    });
}

void Arrival(int day, int hour, int hours, int& arrivalDay, int& arrivalHour) {
    // Negative durations count as 0; e.g. day 3, hour 22, 5 hours gives at=27, so day 4, hour 3.
    const int at = hour + std::max(0, hours);
    arrivalDay = day + at / 24;
    arrivalHour = at % 24;
}

bool LoadPlan(const std::string& path, Plan& plan, std::string& error) {
    // Read in binary mode, so carriage returns reach ParsePlan and Trim removes them.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::ostringstream all;
    all << in.rdbuf();
    return ParsePlan(all.str(), path, plan, error);
}

}  // namespace route
