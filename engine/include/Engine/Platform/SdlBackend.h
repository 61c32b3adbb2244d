#pragma once
// The SDL2 platform back end: a real window (or SDL's offscreen driver) with an
// OpenGL 3.3 core context (GLES 3.0 when core is not offered), vertical sync as
// DisplaySettings says (off by default) and frames paced to the target rate. It feeds SDL's finger, mouse and
// wheel events into the engine's input, keeps Engine::Screen current (drawable
// pixels, density, safe area = the whole window), installs SDL's URL opener,
// creates the renderer, and writes the requested screenshots.
// This is the only part of the engine that includes SDL.

#include <Engine/App/Application.h>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace Engine {

struct SdlBackendOptions {
    // Frame number (the first frame is 1) → PNG file written after that frame is drawn.
    std::multimap<std::uint64_t, std::string> screenshots;
    // Ask for a GLES 3.0 context even where OpenGL 3.3 core is offered (checks the GLES shader path).
    bool forceGles = false;
    // The window's icon: iconSize × iconSize RGBA pixels, rows from the top; empty: SDL's default.
    std::vector<std::uint8_t> icon;
    int iconSize = 0;
    // Where the renderer keeps its built programs between runs; empty: compiled at every start.
    std::string programCacheFolder;
};

class SdlBackend final : public PlatformBackend {
public:
    explicit SdlBackend(SdlBackendOptions options = {});
    ~SdlBackend() override;

    bool Initialize(const ApplicationConfig& config, World& world, std::string& error) override;
    bool PumpEvents(World& world) override;
    void Present(World& world) override;
    float WaitForNextFrame(int targetFrameRate) override;
    void Shutdown() override;
    bool Suspended() const override { return _minimized || _hidden || !_focused; }
    bool Fullscreen() const;

    // Writes the next drawn frame to `path` as a PNG (tools that pick moments by what happens).
    void RequestScreenshot(std::string path) { _requested.push_back(std::move(path)); }
    // Screenshots that could not be written (each was logged as an error).
    int ScreenshotFailures() const { return _screenshotFailures; }
    bool IsGles() const { return _gles; }
    const std::string& VideoDriver() const { return _driver; }

    // Keeps every shared library loaded so far (the GL driver, SDL's video back
    // ends) mapped until the process ends. They are unloaded when SDL quits, and
    // what they keep in their globals would then look leaked to a sanitizer
    // build's leak check; pinned, it stays reachable. Call after Initialize.
    static void KeepDriverLibrariesLoaded();

    // Leaves the window, the GL context and SDL to the end of the process: Shutdown then
    // frees none of them. For a caller that ends the process at once (std::_Exit) after
    // its own teardown: the system takes it all back in one go, where the software GL
    // driver's teardown of its threads and built programs costs more than a first frame.
    void LeaveToProcessEnd() { _leaveToProcessEnd = true; }

    // Whether SDL can open its video driver here (a display, or the offscreen
    // driver when asked for). On false, `reason` says why. On true SDL video is
    // left initialised for the backend's Initialize, which then does not connect again.
    static bool DisplayAvailable(std::string& reason);

private:
    void UpdateScreen();
    void ApplySwapInterval();
    void HandleEvent(const SDL_Event& e, World& world);
    int FingerSlot(std::int64_t touchId, std::int64_t fingerId, bool allocate);
    void ReleaseFinger(std::int64_t touchId, std::int64_t fingerId);

    SdlBackendOptions _options;
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _sdlStarted = false;
    bool _gles = false;
    std::string _driver;
    int _drawableWidth = 0, _drawableHeight = 0;
    int _windowWidth = 0, _windowHeight = 0;
    int _areaX = 0, _areaY = 0; // the game's area in the drawable (Screen::OriginX/Y)
    std::uint64_t _lastCounter = 0;
    int _screenshotFailures = 0;
    std::vector<std::string> _requested;
    int _swapInterval = -1; // as last set; -1 before the first frame
    struct FingerKey {
        std::int64_t touchId, fingerId;
        int slot;
    };
    std::vector<FingerKey> _fingers;
    bool _focused = true, _minimized = false, _hidden = false;
    bool _quitAsked = false;
    bool _leaveToProcessEnd = false;
    void SetSuspension(bool& flag, bool value, const char* why);
    void ToggleFullscreen();
};

} // namespace Engine
