#pragma once
// Where the window opens and how big: the largest size of the asked-for aspect that fits the
// display's usable area (taskbars and docks left out) with room for the title bar, never
// larger than asked unless asked to grow, centred in that area. No SDL here.

namespace Engine {

struct Rect2i {
    int x = 0, y = 0, width = 0, height = 0;
};

struct WindowFitInput {
    int requestedWidth = 540; // screen points
    int requestedHeight = 960;
    bool growToFit = true;   // the size was not given: take the largest that fits
    Rect2i usable;           // the display's usable area, screen points
    int titleBarPoints = 40; // kept free above the window for its decoration
    int marginPoints = 16;   // kept free around it
};

// The window's position and size in screen points. With no usable area (0 × 0) the asked-for
// size comes back unchanged, at position (0, 0).
Rect2i FitWindow(const WindowFitInput& in);

// The game's area in a drawable of `width` × `height` pixels: the whole of it, unless it is wider
// than a portrait phone (9:16), when the game keeps a centred 9:16 area and bars fill the sides.
Rect2i GameArea(int width, int height);

// Width in inches of the phone screen a desktop window stands for (a 6-inch portrait phone).
inline constexpr float PhoneScreenWidthInches = 2.6f;
// The density a window reports, so that the game, which measures finger moves in inches, takes a
// drag across a share of the window as the same share of a phone's screen: the window's shorter
// side, in drawable pixels, is the phone's width. 0 for an empty window.
float PhoneDensityFor(int drawableWidth, int drawableHeight);

} // namespace Engine
