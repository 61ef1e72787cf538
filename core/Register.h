#pragma once
#include <string_view>

#include "core/Id.h"

// The story's register (core/Register.def): the names of event flags, event variables,
// day marks, places, every item of the catalogue (by its catalogue name) and music
// tracks, one line each. Code and tests read flag::Name, var::Name, mark::Name,
// place::Name, item::Name and track::Name, never the bare number where a name exists;
// the story's text files name flags, variables, marks, places, items and tracks bare.
// Each kind is a type of its own (core/Id.h): a bare number where one is wanted does
// not compile.
using PlaceId = Id<struct PlaceTag>;
using FlagId = Id<struct FlagTag>;
using ItemId = Id<struct ItemTag>;

namespace flag {
#define FLAG(name, n) inline constexpr FlagId name = FlagId::FromNumber(n);
#include "core/Register.def"
}  // namespace flag

// The flags that come in rows (a place's intro or open flag, a picture's seen flag, an
// order's flag, the day's flags): the k-th flag of the row that `first` begins. The one
// way a row's index becomes a flag.
constexpr FlagId FlagOfRow(FlagId first, int k) { return FlagId::FromNumber(first.Number() + k); }

using VarId = Id<struct VarTag>;
namespace var {
#define VAR(name, n) inline constexpr VarId name = VarId::FromNumber(n);
#include "core/Register.def"
}  // namespace var

using MarkId = Id<struct MarkTag>;
namespace mark {
#define MARK(name, n) inline constexpr MarkId name = MarkId::FromNumber(n);
#include "core/Register.def"
}  // namespace mark

namespace place {
#define PLACE(name, n) inline constexpr PlaceId name = PlaceId::FromNumber(n);
#include "core/Register.def"
}  // namespace place

// The places by their rows: the town's (its map's nodes 0..8, then the rooms on no map)
// are places 0..31, the land's (its map's nodes) 32 on. The one way a map's node or a
// picture row becomes a place, and a place its row.
constexpr PlaceId TownNodePlace(int node) { return PlaceId::FromNumber(node); }
constexpr PlaceId LandNodePlace(int node) {
    return PlaceId::FromNumber(place::LandTown.Number() + node);
}
constexpr bool IsLandPlace(PlaceId p) { return p >= place::LandTown; }
constexpr int MapNodeOf(PlaceId p) { return p.Number() & 31; }

namespace item {
#define ITEM(name, n) inline constexpr ItemId name = ItemId::FromNumber(n);
#include "core/Register.def"
}  // namespace item
// No item: an empty exhibition slot, no job at the mixing table, no unlock at a level-up.
inline constexpr ItemId kNoItem = ItemId::FromNumber(-1);

using TrackId = Id<struct TrackTag>;
namespace track {
#define TRACK(name, n) inline constexpr TrackId name = TrackId::FromNumber(n);
#include "core/Register.def"
}  // namespace track

namespace story {
enum class RegisterKind { Flag, Variable, DayMark, Place, Item, Track };
// The number a name of the register stands for, or -1 when the register has no such
// name of that kind.
int RegisterNumber(RegisterKind kind, std::string_view name);
}  // namespace story
