/*
 * Prints register ids by their names when a test fails, for GoogleTest's PrintTo lookup. Each
 * table of names is built by expanding core/Register.def through one kind's macro, giving that
 * kind's number and spelling pairs. Print tries four cases in a fixed order: none, a listed name,
 * a flag's place in one of the flag rows, and the bare number.
 */
#include "tests/support/NamePrinters.h"

#include <cstddef>
#include <string_view>
#include <type_traits>

#include "town/Evsrvfm.h"
#include "town/Orders.h"

namespace {

// One register entry: its number paired with its name as spelled in the register.
struct Named {
    int number;
    const char* name;
};

// Each kind's names as the register lists them.
constexpr Named kFlagNames[] = {
#define FLAG(name, n) {n, #name},
#include "core/Register.def"
};
constexpr Named kVarNames[] = {
#define VAR(name, n) {n, #name},
#include "core/Register.def"
};
constexpr Named kMarkNames[] = {
#define MARK(name, n) {n, #name},
#include "core/Register.def"
};
constexpr Named kPlaceNames[] = {
#define PLACE(name, n) {n, #name},
#include "core/Register.def"
};
constexpr Named kItemNames[] = {
#define ITEM(name, n) {n, #name},
#include "core/Register.def"
};
constexpr Named kTrackNames[] = {
#define TRACK(name, n) {n, #name},
#include "core/Register.def"
};

// A flag row paired with its own identifier, so a flag that has no name prints as a position in
// that row.
struct NamedRow {
    FlagRow row;
    const char* name;
};
// Rows are tried in this order, so a flag that two rows hold prints under the first of them.
const NamedRow kRows[] = {{kPersistentFlags, "kPersistentFlags"},
                          {kPlaceOpenFlags, "kPlaceOpenFlags"},
                          {kDailyFlags, "kDailyFlags"},
                          {kPlaceIntroFlags, "kPlaceIntroFlags"},
                          {kOrderFlags, "kOrderFlags"}};

// A linear search over the kind's table; `space` prefixes a found name and `type` prefixes the
// none and bare-number forms.
template <class Tag, std::size_t N>
void Print(Id<Tag> id, const Named (&names)[N], std::string_view space, std::string_view type,
           std::ostream* os) {
    // None is handled before the search, so it never matches a table entry.
    if (id.IsNone()) {
        *os << type << "::None()";
        return;
    }
    for (const Named& n : names)
        if (n.number == id.Number()) {
            *os << space << "::" << n.name << " (" << id.Number() << ")";
            return;
        }
    // Compiled only for FlagId, so the other kinds need no rows. For example, flag 687 with no
    // name, held at index 3 of kOrderFlags, prints as `FlagOfRow(kOrderFlags, 3) (687)`.
    if constexpr (std::is_same_v<Id<Tag>, FlagId>)
        for (const NamedRow& r : kRows)
            if (r.row.Holds(id)) {
                *os << "FlagOfRow(" << r.name << ", " << r.row.IndexOf(id) << ") (" << id.Number()
                    << ")";
                return;
            }
    *os << type << "::FromNumber(" << id.Number() << ")";
}

}  // namespace

void PrintTo(FlagId id, std::ostream* os) { Print(id, kFlagNames, "flag", "FlagId", os); }
void PrintTo(VarId id, std::ostream* os) { Print(id, kVarNames, "var", "VarId", os); }
void PrintTo(MarkId id, std::ostream* os) { Print(id, kMarkNames, "mark", "MarkId", os); }
void PrintTo(PlaceId id, std::ostream* os) { Print(id, kPlaceNames, "place", "PlaceId", os); }
void PrintTo(ItemId id, std::ostream* os) {
    // kNoItem is checked before Print, so it prints as `kNoItem` rather than going through the
    // none and table cases.
    if (id == kNoItem)
        *os << "kNoItem";
    else
        Print(id, kItemNames, "item", "ItemId", os);
}
void PrintTo(TrackId id, std::ostream* os) { Print(id, kTrackNames, "track", "TrackId", os); }
