#pragma once
#include <cstdint>

#include "tools/mkgamedata/Art.h"

// 緹菈, the heroine, drawn one way wherever she stands alone: auburn hair to her
// shoulders, green eyes, a blue-violet dress and pointed hat with gold bands, a white
// collar with a gold bow, dark stockings and brown shoes. The opening's figure and the
// message window's faces are one drawing at two sizes; the shop floor's small figure
// is drawn pixel by pixel in the same colours.
namespace mkgamedata {

// Her expression: eyes 0 open, 1 closed, 2 smiling arcs, 3 wide; mouth 0 a smile,
// 1 flat, 2 open, 3 a frown; mark 0 none, 1 a blush, 2 a drop of sweat, 3 a tear.
struct HeroineMood {
    int eyes = 0;
    int mouth = 0;
    int mark = 0;
};

// Standing with her broom, smiling, w x h on the key colour, her feet on the bottom
// rows and her hat's tip inside the top.
Picture HeroineFigure(int w, int h, std::uint8_t key);

// Head and shoulders, 160 x 200, on the key colour.
Picture HeroineBust(const HeroineMood& mood, std::uint8_t key);

// One frame of her walking figure on the shop floor, 32 x 72 on the key colour:
// `front` seen from the front, else from behind; `step` 0..3 the walk's frame (legs
// apart on 1 and 3).
void HeroineWalker(Picture& f, bool front, int step);

// One frame of her at the cauldron, 64 x 72: stirring, the ladle's place by `frame`
// 0..3, the bubbles rising.
void HeroineMixing(Picture& f, int frame);

}  // namespace mkgamedata
