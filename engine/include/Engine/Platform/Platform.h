#pragma once
// Platform services the game may rely on, with desktop defaults that need no
// window. The windowing module installs the real hooks (URL opener, screen);
// tests set the values they need.

#include <Engine/Core/InplaceFunction.h>
#include <Engine/Core/Math.h>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

enum class RuntimePlatform { Linux, Windows, MacOS, Android, IPhone, Web };
enum class NetworkReachability { NotReachable = 0, ViaCarrierDataNetwork = 1, ViaLocalAreaNetwork = 2 };

namespace Platform {

// The platform the game runs on (this build's, unless a test overrides it).
RuntimePlatform Current();
void SetCurrent(RuntimePlatform platform);
inline bool IsMobile() {
    return Current() == RuntimePlatform::Android || Current() == RuntimePlatform::IPhone;
}
std::string_view Name(RuntimePlatform platform);

// Folder for files that persist across runs (save file, preferences). Created on first use.
const std::string& PersistentDataPath();
void SetPersistentDataPath(std::string path);
// The per-user folder used when none is set: $XDG_DATA_HOME/HallPassHeist when that is an
// absolute path, otherwise $HOME/.local/share/HallPassHeist.
std::string DefaultDataPath();
// Creates `path` when missing and checks that files can be made in it. Nothing
// when it can hold the data, else the cause ("it is a file", "a part of it is a
// file", "the name is too long", "it is read-only", the system's error).
std::optional<std::string> PrepareDataFolder(const std::string& path);

// Focus: called when the application loses the input focus (on a phone, when
// it goes to the background), in the frame's input phase. Main thread only.
int AddFocusLostListener(std::function<void()> listener); // returns an id for removal
void RemoveFocusLostListener(int id);
void NotifyFocusLost();
// Asks the frame loop to end after the current frame (a Quit button); every back end honours it.
void RequestQuit();
bool QuitRequested();
// The window was paused (minimised, hidden, out of focus) or resumed; listeners such as the
// audio device stop and start with it. Listeners are called in the order added.
void NotifySuspended(bool suspended);
int AddSuspendListener(std::function<void(bool suspended)> listener);
void RemoveSuspendListener(int id);

// Whether the device reports a network; no request is made. Desktop: any
// non-loopback interface that is up. A test or a tool can force a value.
NetworkReachability InternetReachability();
void SetReachabilityOverride(std::function<NetworkReachability()> provider);

// Opens a link with the system's opener. Returns false when nothing could take it.
bool OpenURL(std::string_view url);
void SetURLOpener(std::function<bool(std::string_view)> opener);

// Called by the storage after every completed write or removal in the data folder, so a
// platform whose folder lives elsewhere (a browser's IndexedDB) can persist it. Default: nothing.
void PersistentDataChanged();
void SetPersistentDataChangedHook(std::function<void()> hook);

// A stable identifier of this device: on desktop a random id kept in the data folder.
std::string DeviceIdentifier();
// Headless runs and tests pin the identifier so that their logs repeat.
void SetDeviceIdentifierOverride(std::function<std::string()> provider);

} // namespace Platform

// Screen measurements in pixels; the window module keeps them current.
class Screen {
public:
    static int Width() { return s_width; }
    static int Height() { return s_height; }
    // Dots per inch the platform reports; 0 when it reports nothing usable.
    static float Dpi() { return s_dpi; }
    // Area not covered by notches or rounded corners, origin at the lower left.
    static Rect SafeArea() { return s_safeArea; }
    static void Set(int width, int height, float dpi, Rect safeArea);
    static void Set(int width, int height, float dpi) {
        Set(width, height, dpi, Rect{0, 0, float(width), float(height)});
    }
    // Where the game's screen sits in the window, pixels from the window's lower-left corner: a
    // window wider than a portrait phone shows the game in a centred portrait area with bars beside.
    static int OriginX() { return s_originX; }
    static int OriginY() { return s_originY; }
    static void SetOrigin(int x, int y) {
        s_originX = x;
        s_originY = y;
    }

private:
    static int s_originX, s_originY;
    static int s_width, s_height;
    static float s_dpi;
    static Rect s_safeArea;
};

} // namespace Engine
