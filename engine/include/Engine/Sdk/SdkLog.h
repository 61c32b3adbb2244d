#pragma once
// The record of every call made to an SDK seam (advertisements, analytics,
// attribution, social): one JSON object per call,
//     {"frame":412,"sdk":"analytics","call":"LevelStarted","args":[3,{}]}
// with the arguments in the order of the call. The desktop back ends send
// nothing anywhere; this record is what a person or a test reads instead.
//
// Calls go to a bounded ring in memory (the latest RingCapacity, for tests) and,
// once OpenFile was called (hallpass --sdk-log FILE), to that file, one line
// each, flushed per line. Main thread only.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine::Sdk {

// The arguments of one call, made into a JSON array as they are added.
class SdkArgs {
public:
    SdkArgs& Text(std::string_view text);
    SdkArgs& Int(std::int64_t value);
    SdkArgs& Bool(bool value);
    SdkArgs& TextList(const std::vector<std::string>& texts);
    // An object of key -> text or whole number, keys in the order given.
    struct Field {
        std::string key;
        bool isText = true;
        std::string text;
        std::int64_t number = 0;
    };
    SdkArgs& Object(const std::vector<Field>& fields);
    std::string Json() const { return "[" + _items + "]"; }

private:
    void Next();
    std::string _items;
};

struct SdkCall {
    std::uint64_t frame = 0;
    std::string sdk;
    std::string call;
    std::string args; // the JSON array
    // The line written to the file.
    std::string Json() const;
};

class SdkLog {
public:
    static constexpr std::size_t RingCapacity = 512;
    static SdkLog& Instance();

    void Record(std::string_view sdk, std::string_view call, const SdkArgs& args = {});
    // Writes every later call to `path` (the file is started afresh). False with `error` set when it cannot
    // be opened.
    bool OpenFile(const std::string& path, std::string* error = nullptr);
    void CloseFile();

    // The latest calls, oldest first; at most RingCapacity.
    const std::deque<SdkCall>& Calls() const { return _ring; }
    // Those of one SDK and call name (tests).
    std::vector<SdkCall> Find(std::string_view sdk, std::string_view call = {}) const;
    void Clear() { _ring.clear(); }

private:
    SdkLog() = default;
    ~SdkLog();
    std::deque<SdkCall> _ring;
    std::FILE* _file = nullptr;
};

} // namespace Engine::Sdk
