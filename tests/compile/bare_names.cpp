// Every form in which code has named a flag, place, item or track, with the register's
// names: this file compiles. The line after each comment `// bare KIND: X` is also
// compiled with X in its place, the same form with a bare number, by
// tests/compile/bare_names.sh, which expects the compiler to refuse every one of them.
#include <array>
#include <vector>

#include "core/Register.h"
#include "town/EvControler.h"
#include "town/Evsrvfm.h"
#include "town/Orders.h"
#include "town/Whereabouts.h"

namespace {

// A table of rows, each a place and an hour, as the schedules and the scenes hold them.
struct PlaceRow {
    PlaceId place;
    int hour;
};
constexpr PlaceRow kPlaceRows[] = {
    // bare place: {3, 10},
    {place::Square, 10},
    // bare place: {0xD, 0x10},
    {place::RivalShopInside, 0x10},
};

// The church's room, as a unit's own name for a place.
// bare place: constexpr PlaceId kChurchRoom = 13;
constexpr PlaceId kChurchRoom = place::RivalShopInside;
// bare place: constexpr PlaceId kChapel{13};
constexpr PlaceId kChapel{place::RivalShopInside};

void Places(TEventServerDbg* ev, int day) {
    // A call's argument.
    // bare place: (void)ev->ChkPlace(3);
    (void)ev->ChkPlace(place::Square);
    // bare place: (void)IsShopRoom(11);
    (void)IsShopRoom(place::MixingRoom);
    // bare place: ev->SetPlace(17, false);
    ev->SetPlace(place::Library, false);
    // bare place: (void)NpcWhereabouts(0, 5);
    (void)NpcWhereabouts(0, place::Park);
    // A local, whatever its name.
    // bare place: PlaceId dest = 13;
    PlaceId dest = place::RivalShopInside;
    // bare place: const PlaceId there = 9;
    const auto there = place::CastleGate;
    // bare place: int other = 13; (void)ev->ChkPlace(other);
    (void)ev->ChkPlace(dest);
    // A comparison, either way round.
    // bare place: bool home = GameFlow->Place == 11;
    bool home = GameFlow->Place == place::MixingRoom;
    // bare place: home = 20 == GameFlow->Place;
    home = place::HomeRooms == GameFlow->Place;
    // bare place: home = GameFlow->Place != 10;
    home = GameFlow->Place != place::ShopInside;
    // bare place: home = GameFlow->Place >= 32;
    home = GameFlow->Place >= place::LandTown;
    // A ternary, and a value set.
    // bare place: GameFlow->Place = day == 251 ? 3 : there;
    GameFlow->Place = day == 251 ? place::Square : there;
    // bare place: GameFlow->Place = 17;
    GameFlow->Place = place::Library;
    // bare place: GameFlow->Place = PlaceId(day);
    GameFlow->Place = PlaceId::FromNumber(day);
    // Positional and designated fields, and initialisers of arrays and vectors.
    // bare place: NpcMeeting met{15, 17};
    NpcMeeting met{15, place::Library};
    // bare place: met = NpcMeeting{.Hour = 15, .Place = 5};
    met = NpcMeeting{.Hour = 15, .Place = place::Park};
    // bare place: std::array<PlaceId, 2> rooms = {11, 20};
    std::array<PlaceId, 2> rooms = {place::MixingRoom, place::HomeRooms};
    // bare place: std::vector<PlaceId> land{33, 40};
    std::vector<PlaceId> land{place::Forest, place::Lake};
    (void)home, (void)met, (void)rooms, (void)land, (void)kPlaceRows, (void)kChurchRoom,
        (void)kChapel;
}

// A table of rows, each a flag and an hour, as the story's tables hold them.
struct FlagRow {
    FlagId flag;
    int hour;
};
constexpr FlagRow kFlagRows[] = {
    // bare flag: {399, 10},
    {flag::RenetteRanAway, 10},
    // bare flag: {0x18F, 0x10},
    {flag::RenetteRanAway, 0x10},
};

// The night search, as a unit's own name for a flag.
// bare flag: constexpr FlagId kSearching = 163;
constexpr FlagId kSearching = flag::NightSearch;
// bare flag: constexpr FlagId kSearchingToo{163};
constexpr FlagId kSearchingToo{flag::NightSearch};

void Flags(TEventServerDbg* ev, int day) {
    // A call's argument.
    // bare flag: ev->SetFlg(399, true);
    ev->SetFlg(flag::RenetteRanAway, true);
    // bare flag: (void)ev->TestFlg(0x18f);
    (void)ev->TestFlg(flag::RenetteRanAway);
    // bare flag: (void)ev->ChkFlg(391, false);
    (void)ev->ChkFlg(flag::FloraeCollapsed, false);
    // bare flag: (void)Flag(163);
    (void)Flag(flag::NightSearch);
    // bare flag: SetFlag(165);
    SetFlag(flag::OrderTakenToday);
    // bare flag: ev->RemoveOrder(684);
    ev->RemoveOrder(FlagOfRow(kFirstOrderFlag, 0));
    // A local, whatever its name.
    // bare flag: FlagId gone = 395;
    FlagId gone = flag::FloraeDied;
    // bare flag: const FlagId ill = 391;
    const auto ill = flag::FloraeCollapsed;
    // bare flag: int other = 395; ev->SetFlg(other, false);
    ev->SetFlg(gone, false);
    // A comparison, either way round.
    // bare flag: bool held = Orders[0].Flag == 684;
    bool held = Orders[0].Flag == FlagOfRow(kFirstOrderFlag, 0);
    // bare flag: held = 684 != Orders[0].Flag;
    held = FlagOfRow(kFirstOrderFlag, 0) != Orders[0].Flag;
    // bare flag: held = ev->CountdownTimers[0].FlagToSet > 0;
    held = ev->CountdownTimers[0].FlagToSet > flag::NeverSet;
    // A ternary, and a value set.
    // bare flag: gone = day == 251 ? 391 : ill;
    gone = day == 251 ? flag::FloraeCollapsed : ill;
    // bare flag: Orders[0].Flag = 549;
    Orders[0].Flag = flag::LovePotionCommission;
    // bare flag: Orders[0].Flag = FlagId(day);
    Orders[0].Flag = FlagId::FromNumber(day);
    // Positional and designated fields, and initialisers of arrays and vectors.
    // bare flag: CountdownTimer timer{500, 1, 501};
    CountdownTimer timer{flag::GardenVisit4, 1, flag::GardenVisit5};
    // bare flag: OrderSlot order{.Id = 22, .Flag = 549};
    OrderSlot order{.Id = 22, .Flag = flag::LovePotionCommission};
    // bare flag: std::array<FlagId, 2> fever = {391, 392};
    std::array<FlagId, 2> fever = {flag::FloraeCollapsed, flag::FeverExplained};
    // bare flag: std::vector<FlagId> routes{402, 403};
    std::vector<FlagId> routes{flag::RoutePrince, flag::RouteFlorae};
    (void)held, (void)timer, (void)order, (void)fever, (void)routes, (void)kFlagRows,
        (void)kSearching, (void)kSearchingToo;
}

}  // namespace

// Keeps every probe used.
void (*const kBareNameProbes[])(TEventServerDbg*, int) = {Places, Flags};
