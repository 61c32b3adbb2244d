/*
 * Writes a session to an input script and prepares such a script for replay. SessionRecorder puts
 * the seed, screen, options and starting files at the top, then one step line per frame, followed
 * by the input events the engine's hook reports. For a replay, WithRecordedOptions must run before
 * the options are parsed, since it extends the argument list; PrepareReplay then works on the
 * parsed options and fills in what the user left open. The steps it collects are read back through
 * StepFor.
 */
#include "Recording.h"

#include <Engine/Core/NumberText.h>
#include <Engine/Core/Time.h>
#include <Engine/Input/Input.h>
#include <Engine/Platform/Platform.h>
#include <filesystem>
#include <sstream>

namespace HallPass {
namespace {

namespace fs = std::filesystem;

// Files of the data folder a replay needs: the save and the preferences, not backups,
// set-aside copies or the device id (recorded on its own).
bool IsStartFile(const fs::directory_entry& entry) {
    std::error_code ec;
    // Files above 1 MiB are left out. When the size cannot be read, file_size returns the largest
    // possible value, so that file is left out by the same comparison.
    if (!entry.is_regular_file(ec) || entry.file_size(ec) > (1u << 20))
        return false;
    const std::string name = entry.path().filename().string();
    return name != "device_id" && name.find(".bak") == std::string::npos &&
           name.find(".tmp") == std::string::npos && name.find(".unreadable-") == std::string::npos;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Text(float v) {
    return Engine::ShortestText(v);
}

// The recorder indexes ScriptKeyNames with the key's id, so a shorter table would be read past its
// end.
static_assert(std::size(ScriptKeyNames) == static_cast<std::size_t>(Engine::Key::Count),
              "every engine key has its name in recordings");

const char* PhaseName(Engine::RawInputEvent::Kind k) {
    using K = Engine::RawInputEvent::Kind;
    return k == K::FingerDown ? "down" : k == K::FingerMove ? "move" : k == K::FingerUp ? "up" : "cancel";
}

// The --input file, when it is a regular, readable file of a sane size.
std::optional<std::string> InputText(const std::string& path) {
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(path, ec) || fs::file_size(path, ec) > (64u << 20))
        return std::nullopt;
    return ReadAll(path);
}

// Finds the script before the options are parsed, so it has to know both spellings, '--input FILE'
// and '--input=FILE'; the latter's prefix is 8 characters long.
std::string InputPath(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--input" && i + 1 < args.size())
            return args[i + 1];
        if (args[i].rfind("--input=", 0) == 0)
            return args[i].substr(8);
    }
    return {};
}

} // namespace

SessionRecorder::SessionRecorder(Engine::World& world, const std::string& path, const Options& options,
                                 std::uint64_t seed)
    : _world(world), _out(path, std::ios::trunc) {
    // Without an output file nothing is registered and the world's clock is left alone.
    if (!_out)
        return;
    // The game sees only the sum of its time steps as its clock, so a replay sees the same times.
    world.SetDeterministicClock(true);
    _out << "# A session of hallpass, recorded with --record. Replay it:\n"
            "#   hallpass --headless --input THIS_FILE --data-dir AN_EMPTY_FOLDER\n"
         << "@recording 1\n@seed " << seed << "\n@screen " << Engine::Screen::Width() << ' '
         << Engine::Screen::Height() << ' ' << Text(Engine::Screen::Dpi()) << "\n@device "
         << Engine::Platform::DeviceIdentifier() << '\n';
    // Written as one word, name=value, the form that ParseOptions splits at the first '='.
    for (const auto& [name, value] : options.recordedArgs)
        _out << "@option " << name << (value.empty() ? "" : "=") << value << '\n'; // flags have no value
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty loop and no @file lines.
    // Base64 keeps arbitrary bytes on one line.
    for (const auto& entry : fs::directory_iterator(Engine::Platform::PersistentDataPath(), ec))
        if (IsStartFile(entry))
            _out << "@file " << entry.path().filename().string() << ' ' << EncodeBase64(ReadAll(entry.path()))
                 << '\n';
    // Before everything else of the input phase: the step first, then what the frame takes in.
    world.AddSystem(Engine::FramePhase::Input, *this, -300);
    Engine::InputSystem::Of(world).SetRecorder([this](std::uint64_t frame, const Engine::RawInputEvent& e) {
        using K = Engine::RawInputEvent::Kind;
        _out << frame << ' ';
        switch (e.kind) {
        case K::FingerDown:
        case K::FingerMove:
        case K::FingerUp:
        case K::FingerCancel:
            _out << "touch " << e.id << ' ' << PhaseName(e.kind) << ' ' << Text(e.position.x) << ' '
                 << Text(e.position.y);
            break;
        case K::MouseMove:
            _out << "mouse move " << Text(e.position.x) << ' ' << Text(e.position.y);
            break;
        case K::MouseButton:
            _out << "mouse " << (e.down ? "down " : "up ")
                 << (e.id == 1   ? "right"
                     : e.id == 2 ? "middle"
                                 : "left");
            break;
        case K::Wheel:
            _out << "wheel " << Text(e.position.x) << ' ' << Text(e.position.y);
            break;
        case K::Key:
            _out << "key " << ScriptKeyNames[e.id] << (e.down ? " down " : " up ") << int(e.modifiers);
            break;
        case K::Text: {
            static constexpr char Hex[] = "0123456789abcdef";
            _out << "text ";
            // Typed text is written as hex so that blanks and line breaks in it cannot break up
            // the line: 'a b' becomes 612062. The cast matters where char is signed, as a negative
            // value would give a negative index.
            for (const char c : e.text) {
                const auto byte = static_cast<unsigned char>(c);
                _out << Hex[byte >> 4] << Hex[byte & 15];
            }
            break;
        }
        }
        _out << '\n';
    });
}

SessionRecorder::~SessionRecorder() {
    if (!_out)
        return;
    // The hook holds a pointer to this recorder and must be gone before the recorder is.
    if (Engine::InputSystem* input = _world.FindExtension<Engine::InputSystem>())
        input->SetRecorder({});
    _world.RemoveSystem(*this);
    // Missing when the session did not end in an orderly way; PrepareReplay then takes the number
    // of steps as the length.
    _out << "@frames " << Engine::Time::FrameCount() << '\n';
}

void SessionRecorder::Run(Engine::World&, Engine::FramePhase, float) {
    _out.flush(); // the previous frame's lines are on disk before this frame can crash
    _out << Engine::Time::FrameCount() << " step " << Text(Engine::Time::UnscaledDeltaTime()) << '\n';
}

float Replay::StepFor(std::uint64_t frame) const {
    // Frames count from 1, so frame 12 reads steps[11]. Frame 0 is tested first because frame - 1
    // would wrap around. A zero entry, or a frame past the end, gets the headless step of 1/30 s.
    const float s = frame >= 1 && frame - 1 < steps.size() ? steps[frame - 1] : 0.f;
    return s > 0.f ? s : 1.f / 30.f;
}

std::vector<std::string> WithRecordedOptions(const std::vector<std::string>& args) {
    const std::optional<std::string> text = InputText(InputPath(args));
    if (!text || text->find("@recording") == std::string::npos)
        return args;
    std::string error;
    const std::optional<RecordingHeader> header = ParseRecordingHeader(*text, error);
    if (!header || !header->present)
        return args; // the start checks report a broken script
    std::vector<std::string> out = header->options;
    // The user's arguments go last, so they override the recorded ones in ParseOptions.
    out.insert(out.end(), args.begin(), args.end());
    return out;
}

// An empty result has two meanings, told apart by the error text: the script is not a recording,
// or the replay cannot be prepared.
std::optional<Replay> PrepareReplay(Options& options, const std::vector<std::string>& args,
                                    std::string& error) {
    (void)args;
    const std::optional<std::string> text = InputText(options.inputScript);
    if (!text || text->find("@recording") == std::string::npos)
        return std::nullopt;
    Replay replay;
    std::optional<RecordingHeader> header = ParseRecordingHeader(*text, error);
    if (!header) {
        error = "--input " + options.inputScript + ":" + error;
        return std::nullopt;
    }
    if (!header->present)
        return std::nullopt;
    replay.header = std::move(*header);
    const std::optional<std::vector<ScriptEvent>> events = ParseInputScript(*text, error);
    if (!events) {
        error = "--input " + options.inputScript + ":" + error;
        return std::nullopt;
    }
    for (const ScriptEvent& e : *events) {
        if (e.kind != ScriptEvent::Kind::Step)
            continue;
        // Frames without a step line stay 0: steps for frames 1 and 3 give three entries with a 0
        // in the middle, which StepFor replaces.
        if (replay.steps.size() < e.frame)
            replay.steps.resize(e.frame, 0.f);
        replay.steps[e.frame - 1] = e.x;
    }
    const RecordingHeader& h = replay.header;
    if (!options.seed && h.seed)
        options.seed = h.seed;
    if (!options.windowSizeGiven && h.width > 0) {
        options.windowWidth = h.width;
        options.windowHeight = h.height;
    }
    // 0 means that no limit was given. If the recording has neither a frame count nor steps it
    // stays 0, and the run has no limit.
    if (options.frames == 0)
        options.frames = static_cast<std::int64_t>(h.frames > 0 ? h.frames : replay.steps.size());
    if (!h.files.empty()) {
        // The recorded player's files go into a folder of the replay's own, never over a save.
        if (options.dataDir.empty()) {
            error = "--input " + options.inputScript +
                    " is a recording that starts from a saved player: replay it with an empty --data-dir";
            return std::nullopt;
        }
        std::error_code ec;
        // The error is not looked at here: if the folder cannot be made, writing the first file
        // fails and is reported.
        fs::create_directories(options.dataDir, ec);
        for (const auto& [name, bytes] : h.files) {
            const fs::path file = fs::path(options.dataDir) / name;
            if (fs::exists(file, ec)) {
                error = "--data-dir " + options.dataDir + " already holds " + name +
                        "; replay a recording into an empty folder";
                return std::nullopt;
            }
            std::ofstream out(file, std::ios::binary);
            out << bytes;
            if (!out) {
                error = "--data-dir " + options.dataDir + ": cannot write " + name;
                return std::nullopt;
            }
        }
    }
    return replay;
}

} // namespace HallPass
