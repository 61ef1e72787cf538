// Every form in which code has named a flag, variable, day mark, place, item or track, with the
// register's names: this file compiles. The line after each comment `// bare KIND: X` is also
// compiled with X in its place, the same form with a bare number, by
// tests/compile/bare_names.sh, which expects the compiler to refuse every one of them.
#include <array>
#include <vector>

#include "core/Register.h"
#include "platform/Audio.h"
#include "shop/Fashion.h"
#include "shop/GameState.h"
#include "shop/ItemListView.h"
#include "shop/Mixing.h"
#include "story/CustomerRequests.h"
#include "town/EvControler.h"
#include "town/Evsrvfm.h"
#include "town/Mdpform.h"
#include "town/Orders.h"
#include "town/TownLinks.h"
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

// A story's test of a variable, a day mark's window, and a track for a place, as
// tables hold them.
struct VarTest {
    VarId var;
    int atLeast;
};
constexpr VarTest kVarTests[] = {
    // bare var: {4, 10},
    {var::CocotteMeetingCount, 10},
    // bare var: {0x1, 5},
    {var::BedsideVisitCount, 5},
};
struct MarkWindow {
    MarkId mark;
    int offset, length;
};
constexpr MarkWindow kMarkWindows[] = {
    // bare mark: {6, 0, 19},
    {mark::VolcanoNotice, 0, 19},
    // bare mark: {0x9, 0, 6},
    {mark::LovePotionNotice, 0, 6},
};
struct PlaceTrack {
    PlaceId place;
    TrackId track;
};
constexpr PlaceTrack kPlaceTracks[] = {
    // bare track: {place::Square, 10},
    {place::Square, track::TownMusic},
    // bare track: {place::Lake, 0xB},
    {place::Lake, track::LandMusic},
};

// A unit's own names for them.
// bare var: constexpr VarId kGifts = 0;
constexpr VarId kGifts = var::FlowerGiftCount;
// bare var: constexpr VarId kVisits{3};
constexpr VarId kVisits{var::GardenVisitCount};
// bare mark: constexpr MarkId kOnset = 0;
constexpr MarkId kOnset = mark::FeverBegan;
// bare mark: constexpr MarkId kLost{5};
constexpr MarkId kLost{mark::CommissionExpired};
// bare track: constexpr TrackId kTitle = 18;
constexpr TrackId kTitle = track::TitleMusic;
// bare track: constexpr TrackId kBall{16};
constexpr TrackId kBall{track::BallMusic};

void Vars(TEventServerDbg* ev, int day) {
    // A call's argument, and the table's index.
    // bare var: (void)ev->ChkVar(4, 10, 0, false);
    (void)ev->ChkVar(var::CocotteMeetingCount, 10, 0, false);
    // bare var: (void)ev->SetVariable(0, 1);
    (void)ev->SetVariable(var::FlowerGiftCount, 1);
    // bare var: (void)ev->Variable(3);
    (void)ev->Variable(var::GardenVisitCount);
    // bare var: ev->EventVariable[2] += 1;
    ev->EventVariable[var::SilentVisitCount] += 1;
    // A local, whatever its name.
    // bare var: VarId counted = 4;
    VarId counted = var::CocotteMeetingCount;
    // bare var: const VarId gifts = 0;
    const auto gifts = var::FlowerGiftCount;
    // bare var: int v = 2; (void)ev->Variable(v);
    (void)ev->Variable(counted);
    // A comparison, either way round.
    // bare var: bool same = counted == 4;
    bool same = counted == var::CocotteMeetingCount;
    // bare var: same = 0 != gifts;
    same = var::FlowerGiftCount != gifts;
    // bare var: same = counted < 5;
    same = counted < VarId::FromNumber(day);
    // A ternary, and a value set.
    // bare var: counted = day == 1 ? 1 : gifts;
    counted = day == 1 ? var::BedsideVisitCount : gifts;
    // bare var: counted = 2;
    counted = var::SilentVisitCount;
    // bare var: counted = VarId(day);
    counted = VarId::FromNumber(day);
    // Positional and designated fields, and initialisers of arrays and vectors.
    // bare var: VarTest t{3, 5};
    VarTest t{var::GardenVisitCount, 5};
    // bare var: t = VarTest{.var = 1, .atLeast = 2};
    t = VarTest{.var = var::BedsideVisitCount, .atLeast = 2};
    // bare var: std::array<VarId, 2> counts = {1, 2};
    std::array<VarId, 2> counts = {var::BedsideVisitCount, var::SilentVisitCount};
    // bare var: std::vector<VarId> visits{1, 3};
    std::vector<VarId> visits{var::BedsideVisitCount, var::GardenVisitCount};
    (void)same, (void)t, (void)counts, (void)visits, (void)kVarTests, (void)kGifts, (void)kVisits;
}

void Marks(TEventServerDbg* ev, int day) {
    // A call's argument, and the table's index.
    // bare mark: (void)ev->ChkDayMark(7, 0, 10);
    (void)ev->ChkDayMark(mark::LazarusMeetingDay, 0, 10);
    // bare mark: ev->SetDayMark(0);
    ev->SetDayMark(mark::FeverBegan);
    // bare mark: ev->ClearDayMark(5);
    ev->ClearDayMark(mark::CommissionExpired);
    // bare mark: DayMarks[5] = day;
    DayMarks[mark::CommissionExpired] = day;
    // A local, whatever its name.
    // bare mark: MarkId armed = 8;
    MarkId armed = mark::LakeCurseDay;
    // bare mark: const MarkId onset = 0;
    const auto onset = mark::FeverBegan;
    // bare mark: int k = 4; ev->SetDayMark(k);
    ev->SetDayMark(armed);
    // A comparison, either way round.
    // bare mark: bool same = armed == 8;
    bool same = armed == mark::LakeCurseDay;
    // bare mark: same = 0 != onset;
    same = mark::FeverBegan != onset;
    // bare mark: same = armed >= 2;
    same = armed >= mark::PurificationDay;
    // A ternary, and a value set.
    // bare mark: armed = day == 1 ? 4 : onset;
    armed = day == 1 ? mark::FirstAttackDay : onset;
    // bare mark: armed = 2;
    armed = mark::PurificationDay;
    // bare mark: armed = MarkId(day);
    armed = MarkId::FromNumber(day);
    // Positional and designated fields, and initialisers of arrays and vectors.
    // bare mark: MarkWindow w{7, 0, 10};
    MarkWindow w{mark::LazarusMeetingDay, 0, 10};
    // bare mark: w = MarkWindow{.mark = 0, .offset = 1, .length = 23};
    w = MarkWindow{.mark = mark::FeverBegan, .offset = 1, .length = 23};
    // bare mark: std::array<MarkId, 2> notices = {6, 9};
    std::array<MarkId, 2> notices = {mark::VolcanoNotice, mark::LovePotionNotice};
    // bare mark: std::vector<MarkId> days{2, 4};
    std::vector<MarkId> days{mark::PurificationDay, mark::FirstAttackDay};
    (void)same, (void)w, (void)notices, (void)days, (void)kMarkWindows, (void)kOnset, (void)kLost;
}

void Tracks(TEventServerDbg* ev, int day) {
    // A call's argument.
    // bare track: ev->PlayMusic(10, true);
    ev->PlayMusic(track::TownMusic, true);
    // bare track: MdpFm->PlayTrackLoop(11);
    MdpFm->PlayTrackLoop(track::LandMusic);
    // bare track: MdpFm->PlayTrackOnce(3);
    MdpFm->PlayTrackOnce(track::MusicBox);
    // bare track: townlink::PlayTrackLoop(20);
    townlink::PlayTrackLoop(track::NightSearchMusic);
    // A local, whatever its name.
    // bare track: TrackId music = 10;
    TrackId music = track::TownMusic;
    // bare track: const TrackId title = 18;
    const auto title = track::TitleMusic;
    // bare track: int n = 11; ev->PlayMusic(n, true);
    ev->PlayMusic(music, true);
    // A comparison, either way round.
    // bare track: bool playing = MdpFm->CurrentTrack() == 10;
    bool playing = MdpFm->CurrentTrack() == track::TownMusic;
    // bare track: playing = 18 != music;
    playing = title != music;
    // bare track: playing = music >= 12;
    playing = music >= track::ShopSpring;
    // A ternary, and a value set.
    // bare track: music = day == 1 ? 20 : title;
    music = day == 1 ? track::NightSearchMusic : title;
    // bare track: music = 16;
    music = track::BallMusic;
    // bare track: music = TrackId(day);
    music = TrackId::FromNumber(day);
    // Positional and designated fields, and initialisers of arrays and vectors.
    // bare track: PlaceTrack p{place::Park, 10};
    PlaceTrack p{place::Park, track::TownMusic};
    // bare track: p = PlaceTrack{.place = place::Beach, .track = 11};
    p = PlaceTrack{.place = place::Beach, .track = track::LandMusic};
    // bare track: std::array<TrackId, 4> seasons = {15, 12, 13, 14};
    std::array<TrackId, 4> seasons = {track::ShopWinter, track::ShopSpring, track::ShopSummer,
                                      track::ShopAutumn};
    // bare track: std::vector<TrackId> endings{4, 17};
    std::vector<TrackId> endings{track::BadEndingMusic, track::EndingMusic};
    (void)playing, (void)p, (void)seasons, (void)endings, (void)kPlaceTracks, (void)kTitle,
        (void)kBall;
}

// A table of rows, each an item and a count, as the searches and the orders hold them.
struct ItemRow {
    ItemId item;
    int count;
};
constexpr ItemRow kItemRows[] = {
    // bare item: {67, 10},
    {item::Dandelion, 10},
    // bare item: {0x40, 8},
    {item::Herb, 8},
};

// A unit's own name for an item.
// bare item: constexpr ItemId kFlowerBottle = 2;
constexpr ItemId kFlowerBottle = item::FloraeScentBottle;
// bare item: constexpr ItemId kLake{85};
constexpr ItemId kLake{item::LakeWater};

void Items(TEventServerDbg* ev, int day) {
    // A call's argument.
    // bare item: SetItemStock(64, 5);
    SetItemStock(item::Herb, 5);
    // bare item: (void)ItemStock(19);
    (void)ItemStock(item::TiraCandy);
    // bare item: ev->GiveItem(67, 1);
    ev->GiveItem(item::Dandelion, 1);
    // bare item: (void)ev->ChkItem(98, 1);
    (void)ev->ChkItem(item::WaterSpiritStone, 1);
    // bare item: SetSlotItem(3, 4);
    SetSlotItem(3, item::FreshnessPerfume);
    // bare item: SetSlotItem(3, -1);
    SetSlotItem(3, kNoItem);
    // A local, whatever its name.
    // bare item: ItemId goods = 13;
    ItemId goods = item::BlackCatBroom;
    // bare item: const ItemId keep = 105;
    const auto keep = item::MothersNecklace;
    // bare item: int other = 13; (void)ItemStock(other);
    (void)ItemStock(goods);
    // A comparison, either way round.
    // bare item: bool shown = SlotItem(0) == 4;
    bool shown = SlotItem(0) == item::FreshnessPerfume;
    // bare item: shown = 4 == SlotItem(1);
    shown = item::FreshnessPerfume == SlotItem(1);
    // bare item: shown = SlotItem(2) != -1;
    shown = SlotItem(2) != kNoItem;
    // bare item: shown = MixItem() >= 64;
    shown = MixItem() >= item::Herb;
    // A ternary, and a value set.
    // bare item: goods = day == 251 ? 42 : keep;
    goods = day == 251 ? item::HappinessPotion : keep;
    // bare item: goods = 44;
    goods = item::Panacea;
    // bare item: goods = ItemId(day);
    goods = ItemId::FromNumber(day);
    // Positional and designated fields, and initialisers of arrays and vectors.
    // bare item: InitialStockEntry stock{82, 255, 0};
    InitialStockEntry stock{item::HeipiFur, 255, 0};
    // bare item: stock = InitialStockEntry{.Item = 93, .A = 255, .B = 0};
    stock = InitialStockEntry{.Item = item::GoldenHoney, .A = 255, .B = 0};
    // bare item: std::array<ItemId, 2> flowers = {66, 67};
    std::array<ItemId, 2> flowers = {item::Bellflower, item::Dandelion};
    // bare item: std::vector<ItemId> stones{24, 29};
    std::vector<ItemId> stones{item::LightStone, item::DarkStone};
    (void)shown, (void)stock, (void)flowers, (void)stones, (void)kItemRows, (void)kFlowerBottle,
        (void)kLake, (void)goods;
}

// A table of rows, each a flag and an hour, as the story's tables hold them.
struct FlagHourRow {
    FlagId flag;
    int hour;
};
constexpr FlagHourRow kFlagRows[] = {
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
    ev->RemoveOrder(FlagOfRow(kOrderFlags, 0));
    // A local, whatever its name.
    // bare flag: FlagId gone = 395;
    FlagId gone = flag::FloraeDied;
    // bare flag: const FlagId ill = 391;
    const auto ill = flag::FloraeCollapsed;
    // bare flag: int other = 395; ev->SetFlg(other, false);
    ev->SetFlg(gone, false);
    // A comparison, either way round.
    // bare flag: bool held = Orders[0].Flag == 684;
    bool held = Orders[0].Flag == FlagOfRow(kOrderFlags, 0);
    // bare flag: held = 684 != Orders[0].Flag;
    held = FlagOfRow(kOrderFlags, 0) != Orders[0].Flag;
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

// The ways around the names: the tables and the game's stored items, rows and map rows
// taken past their ends, the music's own call, an order by its catalogue row, a
// recipe's missing material by its number.
// bare flag: constexpr FlagId kPastTheOrders = FlagOfRow(kOrderFlags, 399);
constexpr FlagId kLastOrder = FlagOfRow(kOrderFlags, 19);
// bare place: constexpr PlaceId kPastTheLand = LandNodePlace(kPlaceRowCount);
constexpr PlaceId kLastLandRow = LandNodePlace(kPlaceRowCount - 1);

void Ways(TEventServerDbg* ev, int day) {
    // The tables indexed by name only.
    // bare var: ev->EventVariable.entries[2] += 1;
    ev->EventVariable[var::SilentVisitCount] += 1;
    // bare mark: DayMarks.entries[5] = day;
    DayMarks[mark::CommissionExpired] = day;
    // bare item: (void)Fashions[21].Popularity();
    (void)Fashions[item::MagicCoolant].Popularity();
    // bare item: ItemListView.slotOfItem[3] = 2;
    ItemListView.slotOfItem[item::VigourPerfume] = 2;
    // The game's stored items.
    // bare item: g_GameState.ExhibitionSlots[0] = 5;
    g_GameState.ExhibitionSlots[0] = item::FloraePerfume;
    // bare item: g_GameState.ExhibitionSlotsYesterday[4] = -1;
    g_GameState.ExhibitionSlotsYesterday[4] = kNoItem;
    // bare item: g_GameState.MarketOffers[0].Item = 64;
    g_GameState.MarketOffers[0].Item = item::Herb;
    // bare item: g_GameState.MixJob.Item = 3;
    g_GameState.MixJob.Item = item::VigourPerfume;
    // bare item: ItemListView.ids[0] = 3;
    ItemListView.ids[0] = item::VigourPerfume;
    // bare item: bool none = RecipeMaterial(item::Panacea, 2) >= 107;
    bool none = RecipeMaterial(item::Panacea, 2).IsNone();
    // A stored item its byte cannot hold, in a constant: past a signed byte, and none
    // where the record always names an item (a market offer, the mixing job).
    // bare item: constexpr StoredSlotItem shown{ItemId::FromNumber(200)};
    constexpr StoredSlotItem shown{item::MothersNecklace};
    // bare item: constexpr MarketOffer offer{kNoItem, 20};
    constexpr MarketOffer offer{item::Herb, 20};
    // bare item: constexpr StoredItem8 job{ItemId::FromNumber(256)};
    constexpr StoredItem8 job{item::Panacea};
    (void)shown, (void)offer, (void)job;
    // A row's flag from any flag, or from a row made on the spot.
    // bare flag: ev->SetFlg(FlagOfRow(flag::NeverSet, 399), true);
    ev->SetFlg(FlagOfRow(kOrderFlags, day), true);
    // bare flag: ev->SetFlg(FlagOfRow({flag::NeverSet, 400}, 399), true);
    ev->SetFlg(FlagOfRow(kPersistentFlags, day), true);
    // bare flag: (void)PlaceOpenFlag(96);
    (void)PlaceOpenFlag(place::Forest);
    // An order by its catalogue row.
    // bare flag: ev->AcceptOrder(3);
    ev->AcceptOrder(FlagOfRow(kOrderFlags, 3));
    // bare flag: ev->OrderTalk(3);
    ev->OrderTalk(FlagOfRow(kOrderFlags, 3));
    // bare flag: (void)OrderOfferComes(3);
    (void)OrderOfferComes(FlagOfRow(kOrderFlags, 3));
    // bare flag: (void)OrderCollectionComes(3);
    (void)OrderCollectionComes(FlagOfRow(kOrderFlags, 3));
    // The music's own call.
    // bare track: (void)ui::music::PlayTrack(10, true);
    (void)ui::music::PlayTrack(track::TownMusic, true);
    // bare track: (void)ui::music::TrackFile(18);
    (void)ui::music::TrackFile(track::TitleMusic);
    (void)none, (void)kLastOrder, (void)kLastLandRow;
}

}  // namespace

// Keeps every probe used (of external linkage, so no compiler counts the table unused).
extern void (*const kBareNameProbes[])(TEventServerDbg*, int) = {Places, Flags, Vars, Marks,
                                                                 Tracks, Items, Ways};
