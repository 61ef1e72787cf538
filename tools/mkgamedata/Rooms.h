#pragma once
#include "tools/mkgamedata/Painter.h"

// Rooms the heroine is received in, drawn whole: the walls, the floor and what the
// owner keeps there. The middle of the picture (x 220..420) is left to the wall itself,
// so that whoever stands there is cut by no furniture; what stands on the floor stays
// above the message window (y 340).
namespace mkgamedata::scene {

// 芙蘿蕾's room: papered walls, a window with flowers on its sill, her chest of drawers,
// her bed under a shelf of plants at the right.
void FloraeRoomInside(Painter& s);
// The great wizard's room: stone walls under beams hung with herbs, a bookcase with an
// owl on it, the hearth with its cauldron, her crystal ball on the mantel.
void WizardRoomInside(Painter& s);

}  // namespace mkgamedata::scene
