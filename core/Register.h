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

// A row of flags: `count` flags from `first`, the k-th standing for the k-th of what the
// row counts (an event picture seen, a place open on the maps or introduced, an order,
// a flag of the day). The rows are named where their flags are kept (core/README.md
// lists them); a single flag is never a row.
class FlagRow {
public:
    constexpr explicit FlagRow(FlagId first, int count) : first_(first), count_(count) {}
    constexpr FlagId First() const { return first_; }
    constexpr int Count() const { return count_; }
    constexpr bool Holds(FlagId f) const {
        return f >= first_ && f.Number() - first_.Number() < count_;
    }
    // Where f stands in the row, -1 when it is none of the row's.
    constexpr int IndexOf(FlagId f) const { return Holds(f) ? f.Number() - first_.Number() : -1; }

private:
    FlagId first_;
    int count_;
};

// Outside a row there is no flag of it: asking for one is a fault of the code, which stops
// the program with a message (in every build) rather than go on with another flag. Not
// constexpr, so that an index outside the row in a constant does not compile.
[[noreturn]] inline FlagId NoFlagOfRow(int k) { StopOnName("a flag past its row's ends", k); }

// The k-th flag of a row, k from 0: the one way a row's index becomes a flag. A number
// from data is checked against the row first (FlagRow::Count).
constexpr FlagId FlagOfRow(FlagRow row, int k) {
    return k >= 0 && k < row.Count() ? FlagId::FromNumber(row.First().Number() + k)
                                     : NoFlagOfRow(k);
}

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
// are places 0..31, the land's (its map's nodes) 32..63. The one way a map's node or a
// picture row (0..31) becomes a place, and a place its row. A row outside 0..31 is no
// place: PlaceId::None(), and in a constant it does not compile.
constexpr int kPlaceRowCount = 32;
inline PlaceId NoPlaceOfRow() { return PlaceId::None(); }
constexpr PlaceId TownNodePlace(int node) {
    return node >= 0 && node < kPlaceRowCount ? PlaceId::FromNumber(node) : NoPlaceOfRow();
}
constexpr PlaceId LandNodePlace(int node) {
    return node >= 0 && node < kPlaceRowCount ? PlaceId::FromNumber(place::LandTown.Number() + node)
                                              : NoPlaceOfRow();
}
constexpr bool IsLandPlace(PlaceId p) { return p >= place::LandTown; }
constexpr int MapNodeOf(PlaceId p) { return p.Number() & 31; }

namespace item {
#define ITEM(name, n) inline constexpr ItemId name = ItemId::FromNumber(n);
#include "core/Register.def"
}  // namespace item
// No item: an empty exhibition slot, no job at the mixing table, no unlock at a level-up,
// no material in a recipe's place (ItemId::None(); kNoItem.IsNone()).
inline constexpr ItemId kNoItem = ItemId::None();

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
