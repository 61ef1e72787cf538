#pragma once
#include "tools/mkgamedata/Painter.h"

// The houses of the town's people, each drawn with what its owner does about it, over
// the ground the caller has laid: the front of each stands on `horizon`.
namespace mkgamedata::scene {

// 芙蘿蕾's cottage: timbered, rose-roofed, flowers in its windows and round its door,
// her flowerbeds either side of the path, her watering can, a white fence.
void FloraeCottage(Painter& s, int horizon);
// The great wizard's hut in the forest: stone and mossy thatch, a crooked chimney,
// herbs drying, a crystal in the window, a cauldron on its fire, her sign of moon and star.
void WizardHut(Painter& s, int horizon);

}  // namespace mkgamedata::scene
