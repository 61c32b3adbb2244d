#include <Engine/Platform/Window/WindowFit.h>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using Engine::FitWindow;
using Engine::Rect2i;
using Engine::WindowFitInput;

TEST(WindowFit, LargestPortraitThatFitsTheUsableArea) {
    struct Case {
        const char* display;
        Rect2i usable;
        int w, h;
        bool grow;
        int expectW, expectH;
    };
    const Case cases[] = {
        // A small laptop screen with a bottom panel: the 540 x 960 default would cut its bottom.
        {"1366x768 laptop, panel 40", {0, 0, 1366, 728}, 540, 960, true, 369, 656},
        {"1920x1080 desktop", {0, 0, 1920, 1040}, 540, 960, true, 544, 967},
        {"2560x1440", {0, 0, 2560, 1400}, 540, 960, true, 747, 1328},
        // High-density screens report their usable area in points as well.
        {"3840x2160 at 2x (1920x1080 points)", {0, 0, 1920, 1050}, 540, 960, true, 550, 977},
        {"portrait monitor 1080x1920", {0, 0, 1080, 1880}, 540, 960, true, 1017, 1808},
        // An asked-for size is kept where it fits and only shrinks, keeping its shape.
        {"asked 540x960 on a large screen", {0, 0, 2560, 1400}, 540, 960, false, 540, 960},
        {"asked 1080x1920 on 1366x768", {0, 0, 1366, 728}, 1080, 1920, false, 369, 656},
        {"asked landscape 960x540 on 1366x768", {0, 0, 1366, 728}, 960, 540, false, 960, 540},
    };
    for (const Case& c : cases) {
        WindowFitInput in;
        in.requestedWidth = c.w;
        in.requestedHeight = c.h;
        in.growToFit = c.grow;
        in.usable = c.usable;
        const Rect2i r = FitWindow(in);
        EXPECT_EQ(r.width, c.expectW) << c.display;
        EXPECT_EQ(r.height, c.expectH) << c.display;
        // Whole window, title bar included, inside the usable area.
        EXPECT_GE(r.y - in.titleBarPoints, c.usable.y) << c.display;
        EXPECT_LE(r.y + r.height, c.usable.y + c.usable.height) << c.display;
        EXPECT_GE(r.x, c.usable.x) << c.display;
        EXPECT_LE(r.x + r.width, c.usable.x + c.usable.width) << c.display;
        // The shape asked for, within a point of rounding.
        EXPECT_NEAR(static_cast<double>(r.width) / r.height, static_cast<double>(c.w) / c.h, 2.0 / r.height)
            << c.display;
    }
}

TEST(WindowFit, SecondDisplayAndUnknownArea) {
    WindowFitInput in;
    in.usable = {1920, 0, 1366, 728};
    const Rect2i r = FitWindow(in);
    EXPECT_GE(r.x, 1920);
    in.usable = {};
    const Rect2i unknown = FitWindow(in);
    EXPECT_EQ(unknown.width, 540);
    EXPECT_EQ(unknown.height, 960);
}

} // namespace

namespace {

TEST(WindowFit, ADragAcrossAShareOfTheWindowIsThatShareOfAPhonesWidth) {
    // The game turns the hand by a drag's length in inches (pixels / density).
    struct Window {
        int width, height;
    };
    const Window windows[] = {
        {540, 960}, {369, 656}, {1080, 1920}, {1017, 1808}, {1280, 720} /* landscape */};
    for (const Window& w : windows) {
        const float density = Engine::PhoneDensityFor(w.width, w.height);
        const float shorter = static_cast<float>(std::min(w.width, w.height));
        const float inches = 0.37f * shorter / density;
        EXPECT_NEAR(inches, 0.37f * Engine::PhoneScreenWidthInches, 1e-4f) << w.width << "x" << w.height;
    }
    // Before: the 540 x 960 window reported a 96 dpi monitor, so a 200 px drag was 2.1 inches
    // (more than 90 degrees of turn); now it is under one inch, as on a phone.
    EXPECT_LT(200.f / Engine::PhoneDensityFor(540, 960), 1.f);
    EXPECT_EQ(Engine::PhoneDensityFor(0, 0), 0.f);
}

} // namespace

namespace {

TEST(WindowFit, AWindowWiderThanAPortraitPhoneKeepsAPortraitGameArea) {
    struct Case {
        int width, height;
        Engine::Rect2i area;
    };
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},   // the phone's shape: all of it
        {540, 1170, {0, 0, 540, 1170}}, // a taller phone: all of it
        {960, 540, {328, 0, 303, 540}}, // landscape: a centred portrait area
        {1920, 1080, {656, 0, 607, 1080}}, {600, 960, {30, 0, 540, 960}}, // a little wider than 9:16
    };
    for (const Case& c : cases) {
        const Engine::Rect2i a = Engine::GameArea(c.width, c.height);
        EXPECT_EQ(a.x, c.area.x) << c.width << "x" << c.height;
        EXPECT_EQ(a.y, c.area.y) << c.width << "x" << c.height;
        EXPECT_EQ(a.width, c.area.width) << c.width << "x" << c.height;
        EXPECT_EQ(a.height, c.area.height) << c.width << "x" << c.height;
    }
}

} // namespace
