#pragma once
// The engine log: one line per entry, at information, warning or error level.
// Every line goes to each registered sink, in registration order. The default
// sink writes to standard error; the application adds a file sink for --log.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;

enum class LogLevel : std::uint8_t { Info = 0, Warning = 1, Error = 2 };

std::string_view LogLevelName(LogLevel level);

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string_view message;
    std::uint64_t frame = 0;             // frame count when written
    const GameObject* context = nullptr; // scene object the entry is about, may be null
};

// Receives every line. Runs on the main thread, synchronously inside Log::Write.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

// Formats an entry as the text of one line, without the line break:
// "<frame> <level> <message>", the frame number padded to 6 digits.
std::string FormatLogLine(const LogEntry& entry);

class Log {
public:
    static void Info(std::string_view message, const GameObject* context = nullptr);
    static void Warning(std::string_view message, const GameObject* context = nullptr);
    static void Error(std::string_view message, const GameObject* context = nullptr);
    static void Write(LogLevel level, std::string_view message, const GameObject* context = nullptr);

    // Sinks are owned by the log until removed. Returns the sink for removal.
    static LogSink* AddSink(std::unique_ptr<LogSink> sink);
    static void RemoveSink(LogSink* sink);
    // Turns the standard-error sink on or off (on at start).
    static void SetStderrEnabled(bool enabled);
    // Lines below this level are dropped (default Info: nothing is dropped).
    static void SetMinimumLevel(LogLevel level);
    // Lines below this level are kept off standard error only; the other sinks still get them.
    static void SetStderrMinimumLevel(LogLevel level);
};

// Writes formatted lines to a file, flushed after each line so a crash loses nothing.
std::unique_ptr<LogSink> MakeFileLogSink(const std::string& path, std::string* error);

// Keeps every entry in memory; for tests.
class MemoryLogSink : public LogSink {
public:
    struct Line {
        LogLevel level;
        std::string message;
    };
    void Write(const LogEntry& entry) override { lines.push_back({entry.level, std::string(entry.message)}); }
    bool Contains(std::string_view text) const;
    std::vector<std::string> Messages() const;
    std::vector<Line> lines;
};

// Adds a memory sink for its lifetime and removes it after.
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
    MemoryLogSink& Sink() { return *_sink; }
    const std::vector<MemoryLogSink::Line>& Lines() const { return _sink->lines; }
    bool Contains(std::string_view text) const { return _sink->Contains(text); }

private:
    MemoryLogSink* _sink;
};

} // namespace Engine
