// Every form in which code has named a flag, place, item or track, with the register's
// names: this file compiles. The line after each comment `// bare KIND: X` is also
// compiled with X in its place, the same form with a bare number, by
// tests/compile/bare_names.sh, which expects the compiler to refuse every one of them.
#include <array>
#include <vector>

#include "core/Register.h"
#include "shop/GameState.h"
#include "shop/Mixing.h"
#include "town/EvControler.h"
#include "town/Evsrvfm.h"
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

}  // namespace

// Keeps every probe used.
void (*const kBareNameProbes[])(TEventServerDbg*, int) = {Places, Items};
