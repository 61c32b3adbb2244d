/*
 * Keeps the process-wide facts about the device the program runs on: screen size, platform, data
 * folder, device id and the callbacks the host installs. The Platform functions share one state
 * object without a lock, so callers must not use them from several threads at once. Where an
 * override is installed it answers first; otherwise a built-in fallback does. The device id is
 * stored inside the data folder, so that path has to be chosen before the id is first asked for.
 */
#include <Engine/Core/Log.h>
#include <Engine/Core/Random.h>
#include <Engine/Platform/Platform.h>
#include <cerrno>
#include <climits>
#include <cstring>
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#else
#include <ifaddrs.h>
#include <net/if.h>
#endif
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {

int Screen::s_originX = 0;
int Screen::s_originY = 0;
int Screen::s_width = 540;
int Screen::s_height = 960;
// Zero stands for an unknown density; the SDL backend also passes it for the offscreen driver.
float Screen::s_dpi = 0.f;
Rect Screen::s_safeArea{0, 0, 540, 960};

// Leaves the origin untouched, so a caller that moves the game area must also call SetOrigin, as
// SdlBackend::UpdateScreen does.
void Screen::Set(int width, int height, float dpi, Rect safeArea) {
    s_width = width;
    s_height = height;
    s_dpi = dpi;
    s_safeArea = safeArea;
}

namespace Platform {
namespace {

// The build target picks the starting platform; IPhone is reached only through SetCurrent.
struct State {
#if defined(__ANDROID__)
    RuntimePlatform platform = RuntimePlatform::Android;
#elif defined(__APPLE__)
    RuntimePlatform platform = RuntimePlatform::MacOS;
#elif defined(_WIN32)
    RuntimePlatform platform = RuntimePlatform::Windows;
#elif defined(__EMSCRIPTEN__)
    RuntimePlatform platform = RuntimePlatform::Web;
#else
    RuntimePlatform platform = RuntimePlatform::Linux;
#endif
    // Empty until a path is set or first asked for.
    std::string dataPath;
    std::function<NetworkReachability()> reachability;
    std::function<bool(std::string_view)> urlOpener;
    std::function<void()> dataChanged;
    std::function<std::string()> deviceId;
    // Ordered by id, so listeners run in the order they were added.
    std::map<int, std::function<void()>> focusLost;
    std::map<int, std::function<void(bool)>> suspended;
    bool quitRequested = false;
    // Shared by both listener maps, so an id is never in both. Counting starts at 1.
    int nextListener = 1;
};

// Built on first use, so it is ready even when another file's global initialiser calls in.
State& S() {
    static State s;
    return s;
}

} // namespace

RuntimePlatform Current() {
    return S().platform;
}
void SetCurrent(RuntimePlatform platform) {
    S().platform = platform;
}

std::string_view Name(RuntimePlatform p) {
    switch (p) {
    case RuntimePlatform::Linux:
        return "Linux";
    case RuntimePlatform::Windows:
        return "Windows";
    case RuntimePlatform::MacOS:
        return "MacOS";
    case RuntimePlatform::Android:
        return "Android";
    case RuntimePlatform::IPhone:
        return "IPhone";
    case RuntimePlatform::Web:
        return "Web";
    }
    // Reached only by a value outside the enumerators; with no default case, compilers can warn
    // about a newly added platform.
    return "Linux";
}

// The default is worked out once and then kept. The folder is created on every call, so one
// deleted during the run comes back; a failure stays in ec and the path is returned regardless.
const std::string& PersistentDataPath() {
    State& s = S();
    if (s.dataPath.empty())
        s.dataPath = DefaultDataPath();
    std::error_code ec;
    std::filesystem::create_directories(s.dataPath, ec);
    return s.dataPath;
}

// Only stores the path; PersistentDataPath creates the folder. An empty path brings back the
// default.
void SetPersistentDataPath(std::string path) {
    S().dataPath = std::move(path);
}

// With XDG_DATA_HOME as "data" and HOME as "/home/p", the first test fails on its first character
// and the result lies under /home/p/.local/share.
std::string DefaultDataPath() {
    // The XDG rules: a relative XDG_DATA_HOME is invalid and is ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return std::string(xdg) + "/HallPassHeist";
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return std::string(home) + "/.local/share/HallPassHeist";
    return "./HallPassHeistData";
}

// Returns nothing when the folder is usable, otherwise the reason. Name checks come first, before
// the disk is touched; success leaves the folder created.
std::optional<std::string> PrepareDataFolder(const std::string& path) {
    namespace fs = std::filesystem;
    if (path.empty())
        return std::string("the name is empty");
    if (path.size() >= PATH_MAX - 64) // room for the file names inside it
        return std::string("the name is too long");
    // Where NAME_MAX is 255, a part of 239 bytes passes and one of 240 is refused.
    for (const auto& part : fs::path(path))
        if (part.native().size() > NAME_MAX - 16)
            return std::string("the name is too long");
    // The nearest part that exists must be a folder.
    fs::path existing = fs::path(path);
    std::error_code ec;
    // For /a/b/c with only /a present, this climbs to /a. symlink_status makes a dangling link
    // count as present, and the parent comparison ends the climb at the root.
    while (!existing.empty() && !fs::exists(fs::symlink_status(existing, ec)) && existing.has_parent_path() &&
           existing.parent_path() != existing)
        existing = existing.parent_path();
    if (!existing.empty() && fs::exists(existing, ec) && !fs::is_directory(existing, ec))
        return std::string(existing == fs::path(path) ? "it is a file" : "a part of it is a file");
    fs::create_directories(path, ec);
    if (ec)
        return "it cannot be created: " + ec.message();
    if (!fs::is_directory(path, ec))
        return std::string("it is not a folder");
    // Making a file in a folder takes both write and search permission.
    if (::access(path.c_str(), W_OK | X_OK) != 0)
        return std::string(errno == EROFS ? "it is read-only" : "files cannot be made in it: ") +
               (errno == EROFS ? "" : std::strerror(errno));
    return std::nullopt;
}

int AddFocusLostListener(std::function<void()> listener) {
    const int id = S().nextListener++;
    S().focusLost.emplace(id, std::move(listener));
    return id;
}

void RemoveFocusLostListener(int id) {
    S().focusLost.erase(id);
}

int AddSuspendListener(std::function<void(bool)> listener) {
    const int id = S().nextListener++;
    S().suspended.emplace(id, std::move(listener));
    return id;
}

void RemoveSuspendListener(int id) {
    S().suspended.erase(id);
}

void NotifySuspended(bool suspended) {
    // Because this is a copy, a listener removed by an earlier one is still called this round, and
    // an added one waits for the next.
    const auto listeners = S().suspended;
    for (const auto& [id, listener] : listeners)
        if (listener)
            listener(suspended);
}

// Nothing lowers the flag again, so a request lasts for the rest of the process.
void RequestQuit() {
    S().quitRequested = true;
}
bool QuitRequested() {
    return S().quitRequested;
}

void NotifyFocusLost() {
    // A copy: a listener may add or remove listeners.
    const auto listeners = S().focusLost;
    for (const auto& [id, listener] : listeners)
        if (listener)
            listener();
}

NetworkReachability InternetReachability() {
    if (S().reachability)
        return S().reachability();
#if defined(__EMSCRIPTEN__)
    // The browser only says online or not, so online is reported as a local network.
    return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) ? NetworkReachability::ViaLocalAreaNetwork
                                                            : NetworkReachability::NotReachable;
#else
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return NetworkReachability::NotReachable;
    NetworkReachability result = NetworkReachability::NotReachable;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        // An interface can have no address, hence the null test before it counts. One running
        // non-loopback interface is enough; no connection is tried.
        if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK) || !(a->ifa_flags & IFF_UP))
            continue;
        result = NetworkReachability::ViaLocalAreaNetwork;
        break;
    }
    freeifaddrs(list);
    return result;
#endif
}

void SetReachabilityOverride(std::function<NetworkReachability()> provider) {
    S().reachability = std::move(provider);
}

bool OpenURL(std::string_view url) {
    if (S().urlOpener)
        return S().urlOpener(url);
    Log::Warning("No URL opener in this run; not opened: " + std::string(url));
    return false;
}

void SetURLOpener(std::function<bool(std::string_view)> opener) {
    S().urlOpener = std::move(opener);
}

// An installed hook replaces the browser sync below instead of adding to it.
void PersistentDataChanged() {
    if (S().dataChanged)
        S().dataChanged();
#if defined(__EMSCRIPTEN__)
    else // the page copies the data folder into the browser's storage (web/pre.js)
        EM_ASM({
            if (Module.syncData)
                Module.syncData();
        });
#endif
}

void SetPersistentDataChangedHook(std::function<void()> hook) {
    S().dataChanged = std::move(hook);
}

std::string DeviceIdentifier() {
    if (S().deviceId)
        return S().deviceId();
    const std::string file = (std::filesystem::path(PersistentDataPath()) / "device_id").string();
    // Only a regular file, never blocking: a FIFO or a device under this name must not hang the start.
    if (const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC); fd >= 0) {
        struct stat st {};
        char text[17] = {};
        // Asks the open descriptor, not the path, so the file checked is the one read.
        const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
        const ssize_t n = regular ? ::read(fd, text, 16) : -1;
        ::close(fd);
        // A shorter file falls through to a new id.
        if (n == 16)
            return std::string(text, 16);
    }
    // The id must not follow the game's seeded generator: two players would share it.
    std::random_device rd;
    std::uniform_int_distribution<int> hex(0, 15);
    std::string id(16, '0');
    for (char& c : id)
        c = "0123456789abcdef"[hex(rd)];
    // Replaces whatever lies there; kept for the next start when the folder takes it.
    std::error_code ec;
    // symlink_status looks at the link itself, so a link is removed and its target stays.
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ec)))
        std::filesystem::remove_all(file, ec);
    if (const int fd =
            ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0644);
        fd >= 0) {
        // The newline is the 17th byte, which the 16-byte read above leaves out.
        const std::string line = id + "\n";
        [[maybe_unused]] const ssize_t written = ::write(fd, line.data(), line.size());
        ::close(fd);
    }
    return id;
}

// An empty provider brings back the stored id.
void SetDeviceIdentifierOverride(std::function<std::string()> provider) {
    S().deviceId = std::move(provider);
}

} // namespace Platform
} // namespace Engine
