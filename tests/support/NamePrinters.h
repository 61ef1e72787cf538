#pragma once
#include <ostream>

#include "core/Register.h"

// A failing test prints the register's names as names, not numbers: GoogleTest finds
// these by the names' types, so `{556, 557}` prints as
// `{ flag::LibraryMeeting1 (556), flag::LibraryMeeting2 (557) }`. A flag with no name of
// its own in a row prints as the row's (`FlagOfRow(kOrderFlags, 3) (687)`), a number the
// register has no name for as `FlagId::FromNumber(999)`, none as `PlaceId::None()` (an
// item's as `kNoItem`). Every test includes this header (the tests' precompiled header).
void PrintTo(FlagId id, std::ostream* os);
void PrintTo(VarId id, std::ostream* os);
void PrintTo(MarkId id, std::ostream* os);
void PrintTo(PlaceId id, std::ostream* os);
void PrintTo(ItemId id, std::ostream* os);
void PrintTo(TrackId id, std::ostream* os);
