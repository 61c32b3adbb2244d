// The SDL back end without a display: events into the engine's input, screen
// measurements, and the URL opener.

#include "KeepLibrariesLoaded.h"

#include <Engine/Core/World.h>
#include <Engine/Input/Input.h>
#include <Engine/Platform/Platform.h>
#include <Engine/Platform/SdlBackend.h>
#include <SDL.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <thread>

using namespace Engine;

namespace {

// gtest builds a new fixture object for each test, so no test inherits events or window state from
// the one before. Members are destroyed in reverse order: the world goes first, while the back end
// initialised with it still exists.
class SdlBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        ApplicationConfig config;
        config.offscreen = true;
        config.width = 540;
        config.height = 960;
        std::string error;
        ASSERT_TRUE(backend.Initialize(config, world, error)) << error;
        TestSupport::KeepLibrariesLoaded();
    }
    SdlBackend backend;
    World world;
};

TEST_F(SdlBackendTest, ScreenIsTheDrawableWithNoDensityAndTheWholeWindowSafe) {
    EXPECT_EQ(Screen::Width(), 540);
    EXPECT_EQ(Screen::Height(), 960);
    EXPECT_EQ(Screen::Dpi(), 0.f) << "the offscreen driver reports no density; the game falls back to 160";
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 540, 960}));
}

TEST_F(SdlBackendTest, FingerAndMouseEventsBecomeTheFramesInput) {
    SDL_Event down{};
    down.type = SDL_FINGERDOWN;
    down.tfinger.touchId = 7;
    down.tfinger.fingerId = 123456789;
    down.tfinger.x = 0.25f;
    down.tfinger.y = 0.25f; // SDL counts from the top
    ASSERT_EQ(SDL_PushEvent(&down), 1);
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 100;
    click.button.y = 60;
    ASSERT_EQ(SDL_PushEvent(&click), 1);
    ASSERT_TRUE(backend.PumpEvents(world));
    // Pumping only hands the events over; the input is read after a step, which makes them the
    // state of that frame.
    world.Step(1.f / 30.f);
    InputSystem& input = InputSystem::Of(world);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.Touches()[0].fingerId, 0) << "fingers get small ids";
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Began);
    // SDL gives finger positions as fractions of the window, while the engine counts pixels from
    // the bottom: 0.25 × 540 = 135 across and (1 − 0.25) × 960 = 720 up.
    EXPECT_FLOAT_EQ(input.Touches()[0].position.x, 135.f);
    EXPECT_FLOAT_EQ(input.Touches()[0].position.y, 720.f);
    EXPECT_TRUE(input.MouseDownThisFrame(MouseButton::Left));
    // Mouse events already carry pixels, so only y is turned over: 960 − 60 = 900.
    EXPECT_EQ(input.MousePosition(), Vector2(100, 900));

    // The copy keeps the touch and finger ids of the press, which is how the release finds the
    // touch it ends.
    SDL_Event up = down;
    up.type = SDL_FINGERUP;
    ASSERT_EQ(SDL_PushEvent(&up), 1);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    // The release was queued ahead of the quit, so it must still reach the input although this
    // pump returns false.
    EXPECT_FALSE(backend.PumpEvents(world)) << "a quit request ends the loop";
    world.Step(1.f / 30.f);
    // An ended touch stays in the list for the frame in which it ends, so the count is still 1.
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Ended);
}

// A fake xdg-open is put at the front of PATH and writes its first argument to a file, so the test
// can see what would have been opened without starting a browser.
TEST_F(SdlBackendTest, LinksGoToTheSystemsOpenerAndNowhereAfterShutdown) {
    // The process id in the name keeps runs going on at the same time out of each other's folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("hallpass-url-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path received = dir / "received.txt";
    {
        // The inner block closes the stream, so the whole script is on disk before anything can
        // run it.
        std::ofstream script(dir / "xdg-open");
        // The script writes to a .tmp name and then renames it. The wait below looks only for the
        // final name, so it can't find a file that is still half written.
        script << "#!/bin/sh\nprintf '%s' \"$1\" > '" << received.string() << ".tmp' && mv '"
               << received.string() << ".tmp' '" << received.string() << "'\n";
    }
    // owner_all includes the execute bit, without which the search along PATH would not run the
    // script.
    std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
    // Copied into a string because the pointer from getenv may no longer be valid once setenv
    // changes the variable.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);

    const std::string url = "https://www.zephgames.example/terms-of-use/";
    EXPECT_TRUE(Platform::OpenURL(url));
    // The opener runs in a process of its own: wait for it (at most 5 s).
    for (int i = 0; i < 500 && !std::filesystem::exists(received); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ::setenv("PATH", oldPath.c_str(), 1);
    // Checked after PATH is put back, because a failed ASSERT leaves the test at once.
    ASSERT_TRUE(std::filesystem::exists(received));
    std::ifstream in(received);
    std::string got;
    std::getline(in, got);
    EXPECT_EQ(got, url);

    backend.Shutdown();
    EXPECT_FALSE(Platform::OpenURL(url)) << "no opener is left pointing at a closed SDL";
    std::filesystem::remove_all(dir);
}

} // namespace

// The event is zeroed first, so fields not set here, such as the repeat count, have a known value.
SDL_Event KeyDown(SDL_Keycode sym, Uint16 mod = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

TEST_F(SdlBackendTest, KeysReachTheGameExceptTheWindowsOwn) {
    struct Case {
        SDL_Keycode sym;
        Uint16 mod;
        Key key;
        std::uint8_t mods;
    };
    const Case cases[] = {
        {SDLK_ESCAPE, 0, Key::Escape, 0},
        {SDLK_AC_BACK, 0, Key::Escape, 0}, // a phone's back button
        {SDLK_F1, 0, Key::F1, 0},
        {SDLK_BACKQUOTE, KMOD_LSHIFT, Key::Backquote, KeyModShift},
    };
    InputSystem& input = InputSystem::Of(world);
    for (const Case& c : cases) {
        SDL_Event e = KeyDown(c.sym, c.mod);
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        ASSERT_TRUE(backend.PumpEvents(world));
        world.Step(1.f / 30.f);
        // The modifier is compared too: the left Shift of the backquote case must arrive as
        // KeyModShift, which doesn't tell left from right.
        EXPECT_TRUE(input.KeyDownThisFrame(c.key, c.mods)) << SDL_GetKeyName(c.sym);
        // No key-up is sent, so the flag has to clear by itself on the next step.
        world.Step(1.f / 30.f);
        EXPECT_FALSE(input.KeyDownThisFrame(c.key)) << "one frame only: " << SDL_GetKeyName(c.sym);
    }

    // F11 and Alt+Enter switch fullscreen back and forth; the game never sees them.
    const bool before = backend.Fullscreen();
    SDL_Event f11 = KeyDown(SDLK_F11);
    ASSERT_EQ(SDL_PushEvent(&f11), 1);
    ASSERT_TRUE(backend.PumpEvents(world));
    // Checked without a step, since the back end switches inside the pump.
    EXPECT_NE(backend.Fullscreen(), before);
    SDL_Event altEnter = KeyDown(SDLK_RETURN, KMOD_LALT);
    ASSERT_EQ(SDL_PushEvent(&altEnter), 1);
    ASSERT_TRUE(backend.PumpEvents(world));
    world.Step(1.f / 30.f);
    EXPECT_EQ(backend.Fullscreen(), before);
    EXPECT_FALSE(input.KeyDownThisFrame(Key::Enter));

    // Ctrl+Q ends the loop; a plain Q is the game's.
    SDL_Event q = KeyDown(SDLK_q);
    ASSERT_EQ(SDL_PushEvent(&q), 1);
    EXPECT_TRUE(backend.PumpEvents(world));
    SDL_Event ctrlQ = KeyDown(SDLK_q, KMOD_LCTRL);
    // The keycode is the same as before; the modifier alone turns it into a quit request.
    ASSERT_EQ(SDL_PushEvent(&ctrlQ), 1);
    EXPECT_FALSE(backend.PumpEvents(world));
}

TEST_F(SdlBackendTest, MinimisedOrUnfocusedTheGamePausesAndDrawsNothing) {
    int notices = 0;
    bool lastSuspended = false;
    // The lambda writes to this function's locals; the returned id is what removes it at the end.
    const int listener = Platform::AddSuspendListener([&](bool s) {
        ++notices;
        lastSuspended = s;
    });
    // The two arrays are paired by index: resuming[i] undoes pausing[i], so each round starts from
    // a running game.
    const Uint8 pausing[] = {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN};
    const Uint8 resuming[] = {SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_SHOWN};
    for (int i = 0; i < 3; ++i) {
        SDL_Event e = WindowEvent(pausing[i]);
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        ASSERT_TRUE(backend.PumpEvents(world));
        EXPECT_TRUE(backend.Suspended()) << int(pausing[i]);
        EXPECT_TRUE(lastSuspended);
        // While paused the wait sleeps on events rather than spinning a core.
        EXPECT_EQ(backend.WaitForNextFrame(30), 0.f);
        SDL_Event back = WindowEvent(resuming[i]);
        ASSERT_EQ(SDL_PushEvent(&back), 1);
        ASSERT_TRUE(backend.PumpEvents(world));
        EXPECT_FALSE(backend.Suspended()) << int(resuming[i]);
        EXPECT_FALSE(lastSuspended);
    }
    // Three rounds with one pause and one resume each: 3 × 2 = 6. A change announced twice would
    // raise the count.
    EXPECT_EQ(notices, 6) << "one notice per change";
    Platform::RemoveSuspendListener(listener);
}
