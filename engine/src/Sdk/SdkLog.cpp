/*
 * Records SDK calls as JSON objects holding the frame, SDK name, call name and arguments. A caller
 * chains SdkArgs methods, which append rendered values to one string, and hands the result to
 * Record. Record adds the call to a bounded in-memory ring that Find searches, and also writes it
 * as one line to the log file while OpenFile has one open.
 */
#include <Engine/Core/Time.h>
#include <Engine/Sdk/SdkLog.h>
#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

namespace Engine::Sdk {
namespace {
std::string Quoted(std::string_view text) {
    // The replace handler swaps invalid UTF-8 for the replacement character; the default handler
    // would throw here.
    return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
} // namespace

void SdkArgs::Next() {
    // Each adder calls this before it appends, so Int(1).Bool(true) builds 1,true with no leading
    // comma.
    if (!_items.empty())
        _items += ',';
}

SdkArgs& SdkArgs::Text(std::string_view text) {
    Next();
    _items += Quoted(text);
    return *this;
}

SdkArgs& SdkArgs::Int(std::int64_t value) {
    Next();
    _items += std::to_string(value);
    return *this;
}

SdkArgs& SdkArgs::Bool(bool value) {
    Next();
    _items += value ? "true" : "false";
    return *this;
}

SdkArgs& SdkArgs::TextList(const std::vector<std::string>& texts) {
    Next();
    _items += '[';
    for (std::size_t i = 0; i < texts.size(); ++i)
        _items += (i ? "," : "") + Quoted(texts[i]);
    _items += ']';
    return *this;
}

SdkArgs& SdkArgs::Object(const std::vector<Field>& fields) {
    Next();
    _items += '{';
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const Field& f = fields[i];
        _items +=
            (i ? "," : "") + Quoted(f.key) + ':' + (f.isText ? Quoted(f.text) : std::to_string(f.number));
    }
    _items += '}';
    return *this;
}

std::string SdkCall::Json() const {
    // args goes in unquoted, so it must already be JSON text.
    return "{\"frame\":" + std::to_string(frame) + ",\"sdk\":" + Quoted(sdk) + ",\"call\":" + Quoted(call) +
           ",\"args\":" + args + "}";
}

SdkLog& SdkLog::Instance() {
    static SdkLog log;
    return log;
}

SdkLog::~SdkLog() {
    CloseFile();
}

void SdkLog::Record(std::string_view sdk, std::string_view call, const SdkArgs& args) {
    SdkCall c{static_cast<std::uint64_t>(Time::FrameCount()), std::string(sdk), std::string(call),
              args.Json()};
    if (_file) {
        const std::string line = c.Json() + "\n";
        std::fwrite(line.data(), 1, line.size(), _file);
        // Flushed per call, so lines already recorded survive if the process dies.
        std::fflush(_file);
    }
    // The oldest call leaves before the new one enters, and c is moved only after its line was
    // written.
    if (_ring.size() >= RingCapacity)
        _ring.pop_front();
    _ring.push_back(std::move(c));
}

bool SdkLog::OpenFile(const std::string& path, std::string* error) {
    CloseFile();
    // Mode "w" empties an existing file. On failure _file stays null and Record fills the ring
    // alone.
    _file = std::fopen(path.c_str(), "w");
    if (!_file && error)
        *error = "cannot open '" + path + "' for writing: " + std::strerror(errno);
    return _file != nullptr;
}

void SdkLog::CloseFile() {
    if (_file)
        std::fclose(_file);
    _file = nullptr;
}

std::vector<SdkCall> SdkLog::Find(std::string_view sdk, std::string_view call) const {
    std::vector<SdkCall> out;
    for (const SdkCall& c : _ring)
        if (c.sdk == sdk && (call.empty() || c.call == call))
            out.push_back(c);
    return out;
}

} // namespace Engine::Sdk
