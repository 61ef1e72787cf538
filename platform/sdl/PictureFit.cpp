/*
 * Works out where a picture stands in a window and maps points both ways with one integer rule, so
 * drawing and mouse input agree. FitPicture picks a whole multiple, or a proportional shrink when
 * even one to one does not fit, and centres the result. ToPicture and ToWindow scale through the
 * area with floor division. The other three functions choose window scales from whole multiples
 * only.
 */
#include "platform/sdl/PictureFit.h"

#include <algorithm>
#include <cstdint>

#include "platform/Screen.h"

namespace ui {

namespace {

// Division rounding toward minus infinity (points left of or above the picture stay
// off it).
int FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    // Truncation rounds toward zero, so negative quotients with a remainder step down one: -3/2
    // gives -1, then -2.
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return static_cast<int>(q);
}

}  // namespace

PictureFit FitPicture(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight) {
    PictureFit fit;
    fit.pictureWidth = pictureWidth;
    fit.pictureHeight = pictureHeight;
    // Degenerate sizes fall back to a one-to-one area at the corner, at least 1x1, so later
    // divisions by the area's width and height never meet zero.
    if (windowWidth <= 0 || windowHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0) {
        fit.area = Rect{0, 0, std::max(pictureWidth, 1), std::max(pictureHeight, 1)};
        fit.pictureWidth = fit.area.Width();
        fit.pictureHeight = fit.area.Height();
        return fit;
    }
    int w = 0, h = 0;
    // Example: a 1920x1080 window and a 640x400 picture give min(3, 2) = 2, an area of 1280x800 at
    // (320, 140).
    const int scale = std::min(windowWidth / pictureWidth, windowHeight / pictureHeight);
    if (scale >= 1) {
        fit.scale = scale;
        w = pictureWidth * scale;
        h = pictureHeight * scale;
    } else {
        // The side that runs out first fills the window; the other keeps the proportion
        // (rounded to the nearest pixel).
        fit.scale = 0;
        const std::int64_t pw = pictureWidth, ph = pictureHeight;
        // Cross-multiplying compares the aspect ratios without division. For a 500x300 window and
        // a 640x400 picture, 200000 > 192000, so the height fills: h = 300 and w = (384000 + 400)
        // / 800 = 480.
        if (std::int64_t{windowWidth} * ph <= std::int64_t{windowHeight} * pw) {
            w = windowWidth;
            h = static_cast<int>((2 * ph * windowWidth + pw) / (2 * pw));
        } else {
            h = windowHeight;
            w = static_cast<int>((2 * pw * windowHeight + ph) / (2 * ph));
        }
        w = std::clamp(w, 1, windowWidth);
        h = std::clamp(h, 1, windowHeight);
    }
    const int x = (windowWidth - w) / 2, y = (windowHeight - h) / 2;
    fit.area = Rect{x, y, x + w, y + h};
    return fit;
}

Point PictureFit::ToPicture(Point window) const {
    // Floor division keeps a window point one pixel left of the area at picture x -1 rather than
    // 0.
    return Point{FloorDiv(std::int64_t{window.x - area.Left} * pictureWidth, area.Width()),
                 FloorDiv(std::int64_t{window.y - area.Top} * pictureHeight, area.Height())};
}

int PictureFit::EdgeX(int x) const {
    return area.Left + FloorDiv(std::int64_t{x} * area.Width(), pictureWidth);
}

int PictureFit::EdgeY(int y) const {
    return area.Top + FloorDiv(std::int64_t{y} * area.Height(), pictureHeight);
}

Point PictureFit::ToWindow(Point picture) const {
    // The pointer goes midway between a pixel's two edges: at scale 2 from left 320, picture x 5
    // spans 330 to 332 and maps to 331.
    return Point{(EdgeX(picture.x) + EdgeX(picture.x + 1)) / 2,
                 (EdgeY(picture.y) + EdgeY(picture.y + 1)) / 2};
}

Rect PictureFit::ToWindow(const Rect& picture) const {
    return Rect{EdgeX(picture.Left), EdgeY(picture.Top), EdgeX(picture.Right),
                EdgeY(picture.Bottom)};
}

bool BareScreenFitsBetter(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight) {
    if (windowWidth <= 0 || windowHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0)
        return false;
    // When the framed picture would shrink (0) but the bare screen fits one to one (1), the bare
    // screen wins.
    const int bare = std::min(windowWidth / kScreenWidth, windowHeight / kScreenHeight);
    const int framed = std::min(windowWidth / pictureWidth, windowHeight / pictureHeight);
    return bare > framed;
}

int FittingScale(int usableWidth, int usableHeight, int width, int height) {
    constexpr int kFrameHeight = 48;  // a title bar and borders
    if (width <= 0 || height <= 0) return 1;
    // The frame allowance is taken from the height only. For 1920x1040 and 640x400, this gives
    // min(3, 992 / 400) = 2.
    return std::max(1, std::min(usableWidth / width, (usableHeight - kFrameHeight) / height));
}

int WindowScale(int asked, int usableWidth, int usableHeight, int width, int height) {
    if (asked <= 0) return FittingScale(usableWidth, usableHeight, width, height);
    if (usableWidth <= 0 || usableHeight <= 0 || width <= 0 || height <= 0) return asked;
    // Example: asked 3 for 640x400 on 1280x800 lowers to 2.
    return std::max(1, std::min(asked, std::min(usableWidth / width, usableHeight / height)));
}

}  // namespace ui
