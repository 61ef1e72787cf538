// The recurring characters' schedules. Every day, flag and weekday test goes through
// the event server's conditions, so the debug window's override makes them all true;
// every chance is one draw of the server's random test.
#include "town/Whereabouts.h"

#include <initializer_list>
#include <limits>

#include "core/Register.h"
#include "town/EvControler.h"
#include "town/EventTables.h"
#include "town/Evsrvfm.h"

std::array<NpcMeeting, kNpcKinds> NpcMet{};
std::int32_t NpcLastKind = -1;
PlaceId NpcLastPlace = place::ShopFront;

namespace {

TEventServerDbg& Ev() { return *EventServerDbg; }

// A set of places, one bit a place (every place the schedules name is below 64).
using Places = std::uint64_t;
constexpr Places kAnywhere = ~Places{0};
constexpr Places At(std::initializer_list<PlaceId> places) {
    Places set = 0;
    for (PlaceId p : places) set |= Places{1} << p.Number();
    return set;
}
constexpr Places Span(PlaceId first, PlaceId last) {
    Places set = 0;
    for (int p = first.Number(); p <= last.Number(); ++p) set |= Places{1} << p;
    return set;
}
constexpr int kPlaceBits = std::numeric_limits<Places>::digits;
bool Holds(Places set, PlaceId where) {
    if (set == kAnywhere) return true;
    return where.IsIndexBelow(kPlaceBits) && ((set >> where.Number()) & 1) != 0;
}
// The land's places from the forest to the crater, the lake and the beach: all but the
// big tree (39).
constexpr Places kLandButBigTree =
    Span(place::Forest, place::Crater) | At({place::Lake, place::Beach});
constexpr Places kLand = Span(place::Forest, place::Beach);
constexpr Places kSpringToBeach = Span(place::ForestSpring, place::Beach);

// What a row asks besides the hour and the place, before its chance.
using Guard = bool (*)(PlaceId place);
bool FloraeNotMetHere(PlaceId place) { return NpcMet[npc::Florae].Place != place; }
bool FloraeNotMetAtHome(PlaceId) { return NpcMet[npc::Florae].Place != place::FloraeHouse; }
// kept: in hour 14 her ordinary day asks where the heroine is, not the place asked about,
// so she is found anywhere while the heroine is in the library; the game's schedules
// have her so.
bool HeroineInLibraryFloraeNotMet(PlaceId) {
    return GameFlow && GameFlow->Place == place::Library && FloraeNotMetHere(place::Library);
}
bool InDayHours(PlaceId) { return Ev().ChkHour(10, 18); }
bool FeleAtSpringToday(PlaceId) {
    return NpcMet[npc::Fele].Hour == 0 && Ev().ChkFlg(flag::FeleSceneToday, false);
}
bool RenetteNotMetToday(PlaceId) { return NpcMet[npc::Renette].Hour == 0; }
bool RenetteNotMetAt15(PlaceId) { return NpcMet[npc::Renette].Hour != 15; }

constexpr int kAlways = -1;  // present without a draw
constexpr int kFirstHour = std::numeric_limits<int>::min();
constexpr int kLastHour = std::numeric_limits<int>::max();

// One line of a schedule: in the hours first..last at one of the places, when the guard
// holds, the character is there by one draw of `chance` percent (or always). The rows of
// a schedule are tried in order and the first that finds her answers; a row whose guard
// fails or whose draw fails leaves the question to the rows after it.
struct Row {
    int schedule;
    int first, last;
    Places places;
    int chance;
    Guard guard = nullptr;
};

using namespace place;
constexpr Row kRows[] = {
    // 0: 芙蘿蕾's ordinary weekday.
    {0, 14, 14, kAnywhere, 70, HeroineInLibraryFloraeNotMet},
    {0, 15, 15, At({School}), 10},
    {0, 15, 15, At({Flowerbed}), 70},
    {0, 15, 15, At({Library}), 70, FloraeNotMetHere},
    {0, 16, 17, At({Square, Bakery}), 30},
    {0, 16, 17, At({Flowerbed}), kAlways},
    {0, 18, 18, At({FloraeRoom}), kAlways},
    // 1: her rest day.
    {1, 10, 11, At({Flowerbed}), kAlways},
    {1, 12, 12, At({Flowerbed}), kAlways, FloraeNotMetAtHome},
    {1, 12, 12, At({FloraeHouse}), 10},
    {1, 13, 15, At({Library}), 70, FloraeNotMetHere},
    {1, 15, 17, At({Flowerbed}), kAlways},
    {1, 16, 16, At({ShopFront}), 10},
    {1, 17, 17, At({Square, Bakery}), 30},
    {1, 18, 18, At({FloraeRoom}), kAlways},
    // 2: her special days.
    {2, 10, 12, At({Flowerbed}), kAlways},
    {2, 13, 14, At({Library}), 70, FloraeNotMetHere},
    {2, 14, 14, At({Park}), 70},
    {2, 15, 16, At({Park}), kAlways},
    {2, 16, 16, At({Flowerbed}), 30},
    {2, 17, 17, At({Square, Bakery}), 30},
    {2, 17, 17, At({Flowerbed}), kAlways},
    {2, 18, 18, At({FloraeRoom}), kAlways},
    // 3: her fever, in her room.
    {3, kFirstHour, kLastHour, At({FloraeRoom}), kAlways, InDayHours},
    // 4: 斐爾 before the ring is found, on weekdays 1 and 3.
    {4, 10, 15, At({ForestSpring}), kAlways, FeleAtSpringToday},
    {4, 16, 17, At({Square}), 30},
    {4, 18, 18, At({RivalShop, Bakery}), 10},
    // 5: his other weekdays.
    {5, 10, 10, At({BigTree, Lake, Beach}), 10},
    {5, 11, 11, At({BigTree, Lake, Beach}), 30},
    {5, 12, 12, At({Park, School}), 10},
    {5, 13, 13, At({Square, Park, BigTree}), 10},
    {5, 16, 17, At({Square}), 30},
    {5, 18, 18, At({RivalShop, Bakery}), 10},
    // 6: his rest day.
    {6, 10, 10, At({BigTree, Lake, Beach}), 10},
    {6, 11, 11, At({BigTree, Lake, Beach}), 30},
    {6, 12, 12, At({Square, Park, School}), 10},
    {6, 13, 13, At({Square, Park, Waterfall, BigTree}), 10},
    {6, 14, 15, At({Square, Park, BigTree}), 10},
    {6, 14, 15, At({Waterfall}), 30},
    {6, 16, 17, At({Square}), 10},
    {6, 18, 18, At({RivalShop, Bakery}), 10},
    // 7: 蕾妮特's ordinary weekday. A failed draw in hour 15 leaves her to hour 16's row.
    {7, 15, 15, At({RivalShop}) | kLandButBigTree, 20},
    {7, 15, 15, At({BigTree}), 60},
    {7, 15, 16, At({RivalShop}) | kLand, 20, RenetteNotMetAt15},
    {7, 17, 17, At({ShopFront, RivalShop}), 20},
    // 8: her rest day.
    {8, 10, 10, At({RivalShop, Square, Bakery, Library}), 10},
    {8, 11, 11, At({RivalShop, Square, Bakery, EventGround}), 10},
    {8, 12, 12, At({BigTree}), 30},
    {8, 13, 14, kLandButBigTree, 10},
    {8, 13, 14, At({BigTree}), 30},
    {8, 15, 17, kLand, 10},
    {8, 18, 18, At({RivalShop}), 10},
    // 9: the festival windows, weekdays 0, 2 and 4.
    {9, 10, 10, At({RivalShop, Square, Bakery, Library}), 10},
    {9, 11, 11, At({RivalShop, Square, Bakery, EventGround, Library}), 10},
    {9, 11, 12, At({RivalShopInside}), 70},
    {9, 13, 13, At({BigTree}), 30},
    {9, 14, 14, kSpringToBeach, 10},
    {9, 14, 14, At({BigTree}), 30},  // the big tree's second chance
    {9, 16, 16, kSpringToBeach, 10},
    {9, 18, 18, At({RivalShop}), 10},
    // 10: the festival windows, weekdays 1 and 3.
    {10, 10, 11, At({RivalShop, Square, Bakery, Library}), 10},
    {10, 11, 12, At({RivalShopInside}), 70},
    {10, 13, 13, kLandButBigTree, 10},
    {10, 13, 13, At({BigTree}), 30},
    {10, 15, 15, kLand, 10},
    {10, 17, 17, kLand, 10},
    {10, 18, 18, At({RivalShopInside}), 10},
    // 11: waiting at the big tree, weekdays.
    {11, 15, 15, At({BigTree}), 10, RenetteNotMetToday},
    {11, 16, 16, At({BigTree}), 30, RenetteNotMetToday},
    {11, 17, 17, At({BigTree}), 10, RenetteNotMetToday},
    // 12: waiting at the big tree, the rest day and day 48.
    {12, 13, 13, At({BigTree}), 10, RenetteNotMetToday},
    {12, 14, 15, At({BigTree}), 30, RenetteNotMetToday},
    {12, 16, 16, At({BigTree}), 10, RenetteNotMetToday},
    // 13: 可可特's ordinary weekday.
    {13, 14, 14, At({School}), 10},
    {13, 15, 15, At({RivalShop}), 10},
    {13, 15, 15, At({Square}), 30},
    {13, 16, 16, At({Square}), 10},
    {13, 15, 18, At({RivalShopInside}), kAlways},
    // 14: her rest day and day 48.
    {14, 11, 12, At({RivalShopInside}), 10},
    {14, 12, 12, At({RivalShop}), 50},
    {14, 13, 13, At({ShopFront, FloraeHouse, Square, Bakery, Park, EventGround}), 10},
    {14, 13, 13, At({RivalShopInside}), 30},
    {14, 14, 15, At({ShopFront, FloraeHouse, Square, Bakery, EventGround}), 10},
    {14, 14, 15, At({Park}), 30},
    {14, 16, 17, At({ShopFront, FloraeHouse, Square, Bakery}), 10},
    {14, 18, 18, At({RivalShop}), 10},
    // 15: the festival windows' weekdays.
    {15, 11, 11, At({RivalShop}), 10},
    {15, 13, 13, At({Square}), 30},
    {15, 14, 14, At({Square}), 10},
    {15, 11, 18, At({RivalShopInside}), kAlways},
};

bool Festival() { return Ev().ChkDay(24, 24) || Ev().ChkDay(168, 24); }
// Neither the rest day nor day 48, on which the town keeps its holiday.
bool Workday() { return Ev().ChkWeekday(-1) && Ev().ChkNot(Ev().ChkDay(48, 1)); }
bool Set(FlagId flag) { return Ev().ChkFlg(flag, true); }
bool Clear(FlagId flag) { return Ev().ChkFlg(flag, false); }
bool Weekday(int n) { return Ev().ChkWeekday(n); }
bool Otherwise() { return true; }
bool RenetteAtBigTree() { return Set(flag::RenetteAtBigTree) && Clear(flag::RenetteSaved); }

constexpr int kAbsent = -1;

// Which schedule a character follows today: the first rule of her kind that holds
// chooses it (kAbsent: she is nowhere today) and the variant the events read.
struct Choice {
    int kind;
    bool (*when)();
    int schedule;
    int variant = -1;
};

constexpr Choice kChoices[] = {
    {npc::Florae, [] { return Set(flag::FloraeDied); }, kAbsent},
    {npc::Florae, [] { return Festival() || Ev().ChkDay(48, 1); }, 2, 1},
    {npc::Florae, [] { return Set(flag::FloraeCollapsed) && Clear(flag::RouteFlorae); }, 3},
    {npc::Florae, [] { return Weekday(5); }, 1, 2},
    {npc::Florae, Otherwise, 0, 0},
    {npc::Renette, [] { return Set(flag::EarthquakeDone) || Set(flag::DawnWithCocotte); }, kAbsent},
    {npc::Renette, [] { return Festival() && (Weekday(1) || Weekday(3)); }, 10, 3},
    {npc::Renette, [] { return Festival() && (Weekday(0) || Weekday(2) || Weekday(4)); }, 9, 1},
    {npc::Renette, [] { return RenetteAtBigTree() && Set(flag::RenetteCrisis); }, kAbsent},
    {npc::Renette, [] { return RenetteAtBigTree() && Workday(); }, 11, 4},
    {npc::Renette, RenetteAtBigTree, 12, 5},
    {npc::Renette, [] { return Weekday(5); }, 8, 2},
    {npc::Renette, Otherwise, 7, 0},
    {npc::Fele, [] { return Clear(flag::FeleMet); }, kAbsent},
    {npc::Fele,
     [] { return Set(flag::LakeCurse) && Clear(flag::LakeAfternoon) && Clear(flag::LakeTooLate); },
     kAbsent},
    {npc::Fele, [] { return Set(flag::FeleLeft); }, kAbsent},
    {npc::Fele, [] { return Weekday(5); }, 6, 2},
    {npc::Fele, [] { return Clear(flag::RingFound) && Ev().ChkNot(Weekday(1) || Weekday(3)); }, 5,
     4},
    {npc::Fele, [] { return Clear(flag::RingFound); }, 4, 0},
    {npc::Fele, Otherwise, 5, 4},
    {npc::Cocotte, [] { return Workday() && Ev().ChkNot(Festival()); }, 13, 0},
    {npc::Cocotte, Workday, 15, 1},
    {npc::Cocotte, Otherwise, 14, 2},
};

// The schedule of `kind` today (and its variant), or kAbsent.
int ChooseSchedule(int kind, int& variant) {
    for (const Choice& c : kChoices) {
        if (c.kind != kind || !c.when()) continue;
        variant = c.variant;
        return c.schedule;
    }
    return kAbsent;
}

}  // namespace

bool NpcSchedule(int n, PlaceId place) {
    if (!EventServerDbg || n < 0 || n >= kNpcSchedules) return false;
    const int hour = Ev().GetHour();
    for (const Row& r : kRows) {
        if (r.schedule != n || hour < r.first || hour > r.last || !Holds(r.places, place)) continue;
        if (r.guard && !r.guard(place)) continue;
        if (r.chance == kAlways || Ev().ChkRandom(r.chance)) return true;
    }
    return false;
}

bool NpcWhereabouts(int kind, PlaceId place) {
    NpcLastKind = -1;
    if (!EventServerDbg) return false;
    int variant = -1;
    Ev().m_ScheduleVariant = -1;
    const int schedule = ChooseSchedule(kind, variant);
    if (schedule == kAbsent) return false;
    Ev().m_ScheduleVariant = variant;
    const bool here = NpcSchedule(schedule, place);
    if (here) {
        NpcLastKind = kind;
        NpcLastPlace = place;
    }
    NpcMetPending = here ? 1 : 0;
    return here;
}

void MarkNpcMet() {
    if (NpcLastKind < 0 || NpcLastKind >= kNpcKinds || !EventServerDbg) return;
    NpcMet[NpcLastKind] = NpcMeeting{Ev().GetHour(), NpcLastPlace};
}

void ClearNpcMet() { NpcMet.fill(NpcMeeting{}); }

bool TEventServerDbg::ChkNpc(int kind, PlaceId place) {
    if (ConditionOverride) return true;
    return NpcWhereabouts(kind, place);
}
