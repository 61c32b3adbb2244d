#pragma once
// The frame loop of an executable: a platform back end (a window, an offscreen
// context, or none) feeds input and presents frames; the world steps once per
// frame. Headless runs step fixed frames of 1/30 s as fast as the machine goes.

#include <Engine/Core/World.h>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Engine {

struct ApplicationConfig {
    bool headless = false;  // no window, no drawing, no audio
    bool offscreen = false; // drawn as in a window, into an offscreen GL context
    int width = 540;        // window (or virtual screen) size, pixels
    int height = 960;
    bool fullscreen = false;
    bool fitToDisplay = false; // a window: take the largest size of width:height that fits the display
    std::int64_t frames = 0;   // quit after this many frames; 0 runs until asked to quit
    int targetFrameRate = 30;
    bool unpaced = false; // drawn frames too step by 1/targetFrameRate s, as fast as they can (tools)
    std::string title = "Hall Pass Heist";
};

// What a platform must provide. The headless back end is the null version.
class PlatformBackend {
public:
    virtual ~PlatformBackend() = default;
    // Opens the window or context. On failure returns false and sets `error`.
    virtual bool Initialize(const ApplicationConfig& config, World& world, std::string& error) = 0;
    // Gathers input for the next frame. Returns false when the user asked to quit.
    virtual bool PumpEvents(World& world) = 0;
    // Shows the frame just drawn.
    virtual void Present(World& world) = 0;
    // Seconds of real time for the next frame; may sleep to keep the frame rate.
    virtual float WaitForNextFrame(int targetFrameRate) = 0;
    virtual void Shutdown() {}
    virtual bool IsHeadless() const { return false; }
    // The window is minimised, hidden or out of focus: the game is paused, nothing is stepped or
    // drawn, and WaitForNextFrame sleeps until something happens.
    virtual bool Suspended() const { return false; }
};

// The null back end: fixed frames of 1/30 s, or the time step `stepFor(frame)` gives each frame
// (a replayed session); a virtual screen of the configured size with the density `dpi` (0: none).
std::unique_ptr<PlatformBackend> MakeHeadlessBackend(std::function<float(std::uint64_t frame)> stepFor = {},
                                                     float dpi = 0.f);

class Application {
public:
    Application(ApplicationConfig config, std::unique_ptr<PlatformBackend> backend);
    ~Application();

    World& GetWorld() { return *_world; }
    const ApplicationConfig& Config() const { return _config; }
    PlatformBackend& Backend() { return *_backend; }

    // Opens the back end. Returns false with a message in `error`.
    bool Initialize(std::string& error);
    // Runs frames until the back end asks to quit, the frame limit is reached,
    // or `shouldQuit` (called after each frame) returns true. Returns the exit status.
    // In a browser the page's main loop runs the frames and Run does not return.
    int Run(const std::function<bool(World&)>& shouldQuit = {});
    // One frame: input, step, present, then the quit checks and the wait for the next frame.
    // Returns false once the run is over.
    bool RunFrame(const std::function<bool(World&)>& shouldQuit = {});
#if defined(__EMSCRIPTEN__)
    // Stops the page's loop and tells the page the exit status (Module.onRunEnded).
    void FinishBrowserRun();
#endif
    // Asks the loop to end after the current frame.
    void Quit(int exitStatus = 0);

private:
    ApplicationConfig _config;
    std::unique_ptr<PlatformBackend> _backend;
    std::unique_ptr<World> _world;
    bool _quit = false;
    int _exitStatus = 0;
    std::int64_t _framesRun = 0;
    float _frameSeconds = 1.f / 30.f;
};

} // namespace Engine
