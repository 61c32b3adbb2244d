/*
 * Sends log messages to stderr and to a list of sinks that can change at run time. The level
 * helpers go through Log::Write, which drops entries below the global minimum, stamps the rest
 * with the frame count, and offers each one to stderr first and then to the sinks in the order
 * they were added. Settings and sinks share one state object. The log owns its sinks; callers hold
 * plain pointers that serve as keys for removal.
 */
#include <Engine/Core/Log.h>
#include <Engine/Core/Time.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace Engine {
namespace {

struct LogState {
    std::vector<std::unique_ptr<LogSink>> sinks;
    bool stderrEnabled = true;
    // A second threshold for stderr alone. It is tested after `minimum`, so setting it lower than
    // `minimum` lets nothing more through.
    LogLevel stderrMinimum = LogLevel::Info;
    LogLevel minimum = LogLevel::Info;
};

LogState& State() {
    // Built on the first call, so code that logs during static initialisation still finds a live
    // state.
    static LogState state;
    return state;
}

class FileSink : public LogSink {
public:
    explicit FileSink(std::FILE* f) : _file(f) {}
    // The sink owns the stream, and closing it also closes the descriptor underneath.
    ~FileSink() override { std::fclose(_file); }
    void Write(const LogEntry& entry) override {
        const std::string line = FormatLogLine(entry);
        std::fwrite(line.data(), 1, line.size(), _file);
        std::fputc('\n', _file);
        // Flushed per entry, so lines already logged are not lost in the buffer if the process
        // dies.
        std::fflush(_file);
    }

private:
    std::FILE* _file;
};

} // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "info";
}

std::string FormatLogLine(const LogEntry& entry) {
    char prefix[48];
    // Frame 42 at Warning gives "000042 warning ". Messages line up until the frame passes 999999.
    // `%s` needs a terminated string, which holds because LogLevelName returns views of literals.
    std::snprintf(prefix, sizeof prefix, "%06llu %-7s ", static_cast<unsigned long long>(entry.frame),
                  LogLevelName(entry.level).data());
    std::string line(prefix);
    line.append(entry.message);
    return line;
}

void Log::Write(LogLevel level, std::string_view message, const GameObject* context) {
    LogState& s = State();
    if (level < s.minimum)
        return;
    LogEntry entry{level, message, Time::FrameCount(), context};
    if (s.stderrEnabled && level >= s.stderrMinimum) {
        const std::string line = FormatLogLine(entry);
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    // A sink must not add or remove sinks from its Write, as that would invalidate this loop's
    // iterators.
    for (auto& sink : s.sinks)
        sink->Write(entry);
}

void Log::Info(std::string_view m, const GameObject* c) {
    Write(LogLevel::Info, m, c);
}
void Log::Warning(std::string_view m, const GameObject* c) {
    Write(LogLevel::Warning, m, c);
}
void Log::Error(std::string_view m, const GameObject* c) {
    Write(LogLevel::Error, m, c);
}

LogSink* Log::AddSink(std::unique_ptr<LogSink> sink) {
    // Taken before the move, which leaves `sink` empty.
    LogSink* raw = sink.get();
    State().sinks.push_back(std::move(sink));
    return raw;
}

void Log::RemoveSink(LogSink* sink) {
    auto& sinks = State().sinks;
    // Erasing the owning pointer destroys the sink, so the caller's pointer dangles afterwards. An
    // unknown pointer changes nothing.
    sinks.erase(std::remove_if(sinks.begin(), sinks.end(), [&](auto& s) { return s.get() == sink; }),
                sinks.end());
}

void Log::SetStderrEnabled(bool enabled) {
    State().stderrEnabled = enabled;
}
void Log::SetMinimumLevel(LogLevel level) {
    State().minimum = level;
}
void Log::SetStderrMinimumLevel(LogLevel level) {
    State().stderrMinimum = level;
}

std::unique_ptr<LogSink> MakeFileLogSink(const std::string& path, std::string* error) {
    // Without blocking: a FIFO nobody reads would otherwise hang the start.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0644);
    std::FILE* f = nullptr;
    // With the file open, blocking mode is restored so that writes to a full pipe wait instead of
    // failing.
    if (fd >= 0) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        // On success the stream takes over the descriptor; on failure it is still ours to close.
        f = ::fdopen(fd, "w");
        if (!f)
            ::close(fd);
    }
    if (!f) {
        if (error)
            *error = "cannot open log file '" + path + "' for writing: " +
                     (errno == ENXIO ? std::string("nothing reads that FIFO") : std::strerror(errno));
        return nullptr;
    }
    return std::make_unique<FileSink>(f);
}

bool MemoryLogSink::Contains(std::string_view text) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const Line& l) { return l.message.find(text) != std::string::npos; });
}

std::vector<std::string> MemoryLogSink::Messages() const {
    std::vector<std::string> out;
    out.reserve(lines.size());
    for (auto& l : lines)
        out.push_back(l.message);
    return out;
}

ScopedLogCapture::ScopedLogCapture() {
    auto sink = std::make_unique<MemoryLogSink>();
    // The log owns the sink; the capture keeps just the address its destructor needs to remove it.
    _sink = sink.get();
    Log::AddSink(std::move(sink));
}

ScopedLogCapture::~ScopedLogCapture() {
    Log::RemoveSink(_sink);
}

} // namespace Engine
