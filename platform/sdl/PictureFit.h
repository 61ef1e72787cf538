#pragma once
#include "platform/Bitmap.h"

// Where the picture (the virtual screen) stands in a window of whatever size the
// desktop gives it, and which point of the picture a point of the window is. The same
// rule draws the picture and maps the mouse, so a click lands on what is drawn there.
namespace ui {

struct PictureFit {
    int pictureWidth = 0;
    int pictureHeight = 0;
    Rect area;      // the picture's pixels in the window
    int scale = 1;  // the whole multiple it is drawn at; 0 when shrunk

    bool Shrunk() const { return scale == 0; }
    // The picture point under a window point. A window point off the picture maps
    // beyond its edges, so a drag that leaves the picture goes on.
    Point ToPicture(Point window) const;
    // The window point at the middle of a picture pixel (where the pointer is put).
    Point ToWindow(Point picture) const;
    // A picture rectangle as the window's pixels that show it.
    Rect ToWindow(const Rect& picture) const;

private:
    int EdgeX(int x) const;
    int EdgeY(int y) const;
};

// The whole picture, centred, at the largest whole multiple that fits the window;
// shrunk smoothly, keeping its proportions, only when even one to one does not fit.
// Without a window or a picture (a size of 0), the picture stands one to one at the
// window's corner.
PictureFit FitPicture(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight);

// Whether a window of windowWidth x windowHeight shows the bare screen (kScreenWidth x
// kScreenHeight, the picture of full screen) better than a window picture of
// pictureWidth x pictureHeight (the screen inside a frame of the program's own): at a
// larger whole multiple, or whole at one to one where the window picture would be
// shrunk. A window at the window picture's size, or a whole multiple of it, keeps the
// window picture.
bool BareScreenFitsBetter(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight);

// The largest whole multiple (at least 1) at which a screen of width x height fits a
// desktop area of usableWidth x usableHeight, leaving room for a frame and panels.
int FittingScale(int usableWidth, int usableHeight, int width, int height);

// The scale the window takes for a picture of width x height on a desktop area of
// usableWidth x usableHeight: `asked` (0: FittingScale), lowered where it would not lie
// wholly on the area to the largest that does; at least 1. An unknown area (a size
// of 0) lowers nothing. Only the automatic scale keeps room for a frame: a scale the
// player asked for (--scale) is kept whenever the picture itself fits the area, even
// where the window's title bar and borders then reach past it.
int WindowScale(int asked, int usableWidth, int usableHeight, int width, int height);

}  // namespace ui
