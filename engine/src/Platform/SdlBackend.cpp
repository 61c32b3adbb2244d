#include <Engine/Core/Log.h>
#include <Engine/Core/Time.h>
#include <Engine/Input/Input.h>
#include <Engine/Platform/Platform.h>
#include <Engine/Platform/SdlBackend.h>
#include <Engine/Platform/Window/DisplaySettings.h>
#include <Engine/Platform/Window/WindowFit.h>
#include <Engine/Render/Renderer.h>
#include <SDL.h>
#if !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <unistd.h>
#endif
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace Engine {

SdlBackend::SdlBackend(SdlBackendOptions options) : _options(std::move(options)) {}

SdlBackend::~SdlBackend() {
    Shutdown();
}

bool SdlBackend::DisplayAvailable(std::string& reason) {
#if defined(__EMSCRIPTEN__)
    (void)reason;
    return true; // a page always has its canvas
#endif
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    const bool asked = requested && *requested;
    if (!asked && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        reason = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }
#if !defined(__EMSCRIPTEN__)
    // SDL's probe of the display drivers lets the system libraries print their own complaints
    // ("XDG_RUNTIME_DIR is invalid ..."); the player gets our one line instead.
    std::fflush(stderr);
    const int savedStderr = dup(STDERR_FILENO);
    const int devNull = open("/dev/null", O_WRONLY);
    if (savedStderr >= 0 && devNull >= 0)
        dup2(devNull, STDERR_FILENO);
#endif
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    const std::string driver = started && SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!started)
        reason = SDL_GetError();
#if !defined(__EMSCRIPTEN__)
    if (savedStderr >= 0 && devNull >= 0)
        dup2(savedStderr, STDERR_FILENO);
    if (savedStderr >= 0)
        close(savedStderr);
    if (devNull >= 0)
        close(devNull);
#endif
    if (!started)
        return false;
    // With no display SDL falls back to drivers that show nothing: the dummy driver never opens
    // a window, the offscreen one only when asked for.
    if (driver == "dummy" || (driver == "offscreen" && !(asked && driver == requested))) {
        reason = "SDL found no display, only its " + driver + " driver";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // The display answered: video stays up for the window (Initialize's SDL_Init only counts
    // it again, and Shutdown's SDL_Quit ends it), so a windowed start connects to it once.
    return true;
}

bool SdlBackend::Initialize(const ApplicationConfig& config, World& world, std::string& error) {
    if (config.offscreen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // Window managers must not throw the game off its pixels; keep the desktop running when it loses focus.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    _sdlStarted = true;
    _driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    world.Extension<Render::Renderer>().StartLoading(); // the fonts load while the context is made

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // A window fits the display it opens on, title bar included; offscreen and fullscreen take the size
    // asked.
    Rect2i place{static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED),
                 config.width, config.height};
    SDL_Rect usable{};
    if (!config.offscreen && !config.fullscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        WindowFitInput fit;
        fit.requestedWidth = config.width;
        fit.requestedHeight = config.height;
        fit.growToFit = config.fitToDisplay;
        fit.usable = {usable.x, usable.y, usable.w, usable.h};
        place = FitWindow(fit);
    }
    auto open = [&](bool gles) {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                            gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        _window = SDL_CreateWindow(config.title.c_str(), place.x, place.y, place.width, place.height, flags);
        if (!_window)
            return false;
        _context = SDL_GL_CreateContext(_window);
        if (_context)
            return true;
        SDL_DestroyWindow(_window);
        _window = nullptr;
        return false;
    };
    if (_options.forceGles || !open(false)) {
        const std::string coreError = _options.forceGles ? "core not asked for" : SDL_GetError();
        if (!open(true)) {
            error = "cannot open a window with an OpenGL 3.3 core or GLES 3.0 context (" + coreError + "; " +
                    SDL_GetError() + ")";
            return false;
        }
        _gles = true;
    }
    SDL_GL_MakeCurrent(_window, _context);
    if (!_options.icon.empty() && _options.iconSize > 0 &&
        _options.icon.size() >= static_cast<std::size_t>(_options.iconSize) * _options.iconSize * 4) {
        if (SDL_Surface* icon =
                SDL_CreateRGBSurfaceWithFormatFrom(_options.icon.data(), _options.iconSize, _options.iconSize,
                                                   32, _options.iconSize * 4, SDL_PIXELFORMAT_RGBA32)) {
            SDL_SetWindowIcon(_window, icon);
            SDL_FreeSurface(icon);
        }
    }
    // The frame loop paces itself to the target rate; waiting for the display (on unless the
    // game asks for it) would fight it.
    ApplySwapInterval();
    UpdateScreen();

    Platform::SetURLOpener([](std::string_view url) {
        const std::string link(url);
        return SDL_OpenURL(link.c_str()) == 0;
    });

    std::string renderError;
    world.Extension<Render::Renderer>().SetProgramCacheFolder(_options.programCacheFolder);
    if (!world.Extension<Render::Renderer>().Initialize(_gles, renderError)) {
        error = "cannot set up drawing: " + renderError;
        return false;
    }
    Log::Info(std::string("Window ") + std::to_string(_drawableWidth) + "x" +
              std::to_string(_drawableHeight) + " pixels, video driver " + _driver +
              (_gles ? ", GLES 3.0" : ", OpenGL 3.3 core"));
    _lastCounter = SDL_GetPerformanceCounter();
    return true;
}

void SdlBackend::UpdateScreen() {
    SDL_GL_GetDrawableSize(_window, &_drawableWidth, &_drawableHeight);
    SDL_GetWindowSize(_window, &_windowWidth, &_windowHeight);
    if (_drawableWidth <= 0 || _drawableHeight <= 0) {
        _drawableWidth = std::max(_windowWidth, 1);
        _drawableHeight = std::max(_windowHeight, 1);
    }
    // A window stands for a phone's screen: its density makes a drag across a share of it the same
    // share of a phone's width, whatever the window's size or the monitor's density (a mouse would
    // otherwise turn the hand several times as far as a finger on a phone). The offscreen driver
    // reports none, and the game falls back to 160 dots per inch as in headless runs.
    // A window wider than a portrait phone keeps the game in a centred portrait area (the start
    // prompt must not cover the hand); the rest of the window is bars.
    const Rect2i area = GameArea(_drawableWidth, _drawableHeight);
    _areaX = area.x;
    _areaY = area.y;
    float dpi = 0.f;
    if (_driver != "offscreen")
        dpi = PhoneDensityFor(area.width, area.height);
    Screen::Set(area.width, area.height, dpi);
    Screen::SetOrigin(area.x, area.y);
}

int SdlBackend::FingerSlot(std::int64_t touchId, std::int64_t fingerId, bool allocate) {
    for (const FingerKey& f : _fingers)
        if (f.touchId == touchId && f.fingerId == fingerId)
            return f.slot;
    if (!allocate)
        return -1;
    // The lowest free small id, as phones number their fingers.
    int slot = 0;
    while (
        std::any_of(_fingers.begin(), _fingers.end(), [slot](const FingerKey& f) { return f.slot == slot; }))
        ++slot;
    _fingers.push_back({touchId, fingerId, slot});
    return slot;
}

void SdlBackend::ReleaseFinger(std::int64_t touchId, std::int64_t fingerId) {
    std::erase_if(_fingers,
                  [&](const FingerKey& f) { return f.touchId == touchId && f.fingerId == fingerId; });
}

void SdlBackend::HandleEvent(const SDL_Event& e, World& world) {
    InputSystem& input = InputSystem::Of(world);
    const float w = static_cast<float>(_drawableWidth), h = static_cast<float>(_drawableHeight);
    // Window points to the game area's pixels, y from the bottom.
    const Vector2 origin{static_cast<float>(_areaX), static_cast<float>(_areaY)};
    auto pixels = [&](int x, int y) {
        const float sx = _windowWidth > 0 ? w / static_cast<float>(_windowWidth) : 1.f;
        const float sy = _windowHeight > 0 ? h / static_cast<float>(_windowHeight) : 1.f;
        return Vector2(static_cast<float>(x) * sx, h - static_cast<float>(y) * sy) - origin;
    };
    switch (e.type) {
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
            UpdateScreen();
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            input.ResetAll(); // no finger or button stays stuck down while another window has the input
            Platform::NotifyFocusLost(); // what is unsaved is saved now: the app may not come back
            SetSuspension(_focused, false, "the window lost focus");
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            SetSuspension(_focused, true, "the window has focus again");
        else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED)
            SetSuspension(_minimized, true, "the window was minimised");
        else if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
            SetSuspension(_minimized, false, "the window was restored");
        else if (e.window.event == SDL_WINDOWEVENT_HIDDEN)
            SetSuspension(_hidden, true, "the window was hidden");
        else if (e.window.event == SDL_WINDOWEVENT_SHOWN)
            SetSuspension(_hidden, false, "the window is shown again");
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (e.key.repeat)
            break;
        const bool down = e.type == SDL_KEYDOWN;
        const Uint16 mod = e.key.keysym.mod;
        const std::uint8_t mods = static_cast<std::uint8_t>(((mod & KMOD_ALT) ? KeyModAlt : 0) |
                                                            ((mod & KMOD_CTRL) ? KeyModCtrl : 0) |
                                                            ((mod & KMOD_SHIFT) ? KeyModShift : 0));
        const SDL_Keycode sym = e.key.keysym.sym;
        // The window's own keys: fullscreen and quit, whatever the game shows.
        if (down &&
            (sym == SDLK_F11 || ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (mods & KeyModAlt)))) {
            ToggleFullscreen();
            break;
        }
        if (down && sym == SDLK_q && (mods & KeyModCtrl)) {
            _quitAsked = true;
            break;
        }
        Key key = Key::Count;
        switch (sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: // a phone's back button, through SDL
            key = Key::Escape;
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            key = Key::Enter;
            break;
        case SDLK_F1:
            key = Key::F1;
            break;
        case SDLK_BACKQUOTE:
            key = Key::Backquote;
            break;
        case SDLK_q:
            key = Key::Q;
            break;
        case SDLK_BACKSPACE:
            key = Key::Backspace;
            break;
        case SDLK_DELETE:
            key = Key::Delete;
            break;
        case SDLK_TAB:
            key = Key::Tab;
            break;
        case SDLK_LEFT:
            key = Key::Left;
            break;
        case SDLK_RIGHT:
            key = Key::Right;
            break;
        case SDLK_UP:
            key = Key::Up;
            break;
        case SDLK_DOWN:
            key = Key::Down;
            break;
        case SDLK_HOME:
            key = Key::Home;
            break;
        case SDLK_END:
            key = Key::End;
            break;
        default:
            break;
        }
        if (key != Key::Count)
            input.KeyEvent(key, down, mods);
        break;
    }
    case SDL_TEXTINPUT:
        input.TextInput(e.text.text);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const Vector2 p = Vector2{e.tfinger.x * w, (1.f - e.tfinger.y) * h} - origin;
        const int slot = FingerSlot(e.tfinger.touchId, e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (slot < 0)
            break;
        if (e.type == SDL_FINGERDOWN) {
            input.FingerDown(slot, p);
        } else if (e.type == SDL_FINGERMOTION) {
            input.FingerMove(slot, p);
        } else {
            input.FingerUp(slot, p);
            ReleaseFinger(e.tfinger.touchId, e.tfinger.fingerId);
        }
        break;
    }
    case SDL_MOUSEMOTION:
        input.MouseMove(pixels(e.motion.x, e.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        input.MouseMove(pixels(e.button.x, e.button.y));
        MouseButton b = MouseButton::Left;
        if (e.button.button == SDL_BUTTON_RIGHT)
            b = MouseButton::Right;
        else if (e.button.button == SDL_BUTTON_MIDDLE)
            b = MouseButton::Middle;
        else if (e.button.button != SDL_BUTTON_LEFT)
            break;
        input.MouseButtonEvent(b, e.type == SDL_MOUSEBUTTONDOWN);
        break;
    }
    case SDL_MOUSEWHEEL:
        input.MouseWheel({e.wheel.preciseX, e.wheel.preciseY});
        break;
    default:
        break;
    }
}

bool SdlBackend::PumpEvents(World& world) {
    SDL_Event e;
    bool keepRunning = true;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT)
            keepRunning = false;
        else
            HandleEvent(e, world);
    }
    return keepRunning && !_quitAsked;
}

void SdlBackend::SetSuspension(bool& flag, bool value, const char* why) {
    const bool before = Suspended();
    flag = value;
    if (Suspended() != before) {
        Log::Info(std::string(Suspended() ? "Paused: " : "Resumed: ") + why);
        Platform::NotifySuspended(Suspended());
    }
}

bool SdlBackend::Fullscreen() const {
    return _window &&
           (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlBackend::ToggleFullscreen() {
    if (!_window)
        return;
    const bool to = !Fullscreen();
    if (SDL_SetWindowFullscreen(_window, to ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(std::string("Fullscreen could not be switched: ") + SDL_GetError());
    UpdateScreen();
}

void SdlBackend::KeepDriverLibrariesLoaded() {
#if !defined(__EMSCRIPTEN__) // a browser build links everything in
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) {
            if (info->dlpi_name && info->dlpi_name[0])
                static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
            return 0;
        },
        &names);
    for (const std::string& name : names)
        dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

void SdlBackend::Present(World& world) {
    const std::uint64_t frame = Time::FrameCount();
    std::vector<std::string> files;
    auto [first, last] = _options.screenshots.equal_range(frame);
    for (auto it = first; it != last; ++it)
        files.push_back(it->second);
    files.insert(files.end(), _requested.begin(), _requested.end());
    _requested.clear();
    for (const std::string& file : files) {
        Render::Renderer* renderer = Render::Renderer::Of(world);
        std::string error;
        if (renderer && renderer->SaveScreenshot(file, error)) {
            Log::Info("Screenshot of frame " + std::to_string(frame) + " written to " + file);
        } else {
            ++_screenshotFailures;
            Log::Error("Screenshot of frame " + std::to_string(frame) + " not written to " + file + ": " +
                       (renderer ? error : std::string("nothing is drawn")));
        }
    }
    if (_window) {
        ApplySwapInterval();
        SDL_GL_SwapWindow(_window);
        // The offscreen driver's surface is a pbuffer, whose swap submits nothing: the frame
        // would wait, binned, for whatever flushes next (a read, an upload, the exit), and a
        // run's frames would be drawn in bursts long after their time.
        if (_driver == "offscreen")
            if (Render::Renderer* renderer = Render::Renderer::Of(world))
                renderer->Submit();
    }
}

void SdlBackend::ApplySwapInterval() {
    const int wanted = DisplaySettings::VSyncCount();
    if (wanted == _swapInterval)
        return;
    if (SDL_GL_SetSwapInterval(wanted) != 0 && wanted != 0)
        Log::Warning(std::string("This display cannot wait for vertical sync: ") + SDL_GetError());
    _swapInterval = wanted;
}

float SdlBackend::WaitForNextFrame(int targetFrameRate) {
    if (Suspended()) {
        // Paused: a short sleep between looks at the window's events costs next to no CPU.
        // (SDL_WaitEventTimeout with no event to fill loses the events pushed after it in SDL 2.26.)
        SDL_Delay(50);
        _lastCounter = SDL_GetPerformanceCounter();
        return 0.f;
    }
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
#if defined(__EMSCRIPTEN__)
    targetFrameRate = 0; // the page's loop paces the frames; waiting here would block the page
#endif
    if (targetFrameRate > 0) {
        const std::uint64_t frameTicks = static_cast<std::uint64_t>(frequency / targetFrameRate);
        const std::uint64_t due = _lastCounter + frameTicks;
        for (;;) {
            const std::uint64_t now = SDL_GetPerformanceCounter();
            if (now >= due)
                break;
            // Sleep to the deadline, to the microsecond: a thread sleep wakes within a
            // fraction of a millisecond here, so there is no last stretch to spin out.
            const double usLeft = static_cast<double>(due - now) * 1e6 / frequency;
            const auto wait = std::max<std::int64_t>(1, static_cast<std::int64_t>(usLeft));
            std::this_thread::sleep_for(std::chrono::microseconds(wait));
        }
    }
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const float dt = static_cast<float>(static_cast<double>(now - _lastCounter) / frequency);
    _lastCounter = now;
    return dt;
}

void SdlBackend::Shutdown() {
    if (!_sdlStarted)
        return;
    Platform::SetURLOpener({});
    if (_leaveToProcessEnd) {
        _sdlStarted = false;
        return;
    }
    if (_context)
        SDL_GL_DeleteContext(_context);
    _context = nullptr;
    if (_window)
        SDL_DestroyWindow(_window);
    _window = nullptr;
    SDL_Quit();
    _sdlStarted = false;
}

} // namespace Engine
