#pragma once
#include <cstdint>

#include "shop/Catalog.h"
#include "tools/mkgamedata/Art.h"

namespace mkgamedata {

// The picture of an item as the thing it is (a flask, a herb, a stone, a gem ...), drawn
// on a 16 x 16 grid scaled to `size` (16 or 64) with a dark outline round it, on
// `ground`. Missing, it is the same shape in pale greys.
Picture ItemIconPicture(ItemId item, int size, bool missing, std::uint8_t ground);

}  // namespace mkgamedata
