/*
 * Turns the specs of an environment variable into a hook that answers a storage operation with an
 * errno value, or with 0 for no fault. The whole list is parsed before the hook is set, so one
 * unreadable spec leaves no fault installed. The parsed faults and their call counters then live
 * as long as the hook, which holds them by shared pointer.
 */
#include "FileFaults.h"

#include <Engine/Storage/FaultInjection.h>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

namespace HallPass {
namespace {

struct Fault {
    Engine::Storage::FileOp op{};
    std::string text;
    unsigned long first = 0, last = 0; // last 0: no end
    int error = 0;
    unsigned long calls = 0;
};

std::optional<Engine::Storage::FileOp> OpNamed(std::string_view name) {
    using Engine::Storage::FileOp;
    for (FileOp op : {FileOp::OpenRead, FileOp::Read, FileOp::OpenWrite, FileOp::Write, FileOp::Sync,
                      FileOp::Close, FileOp::Rename, FileOp::Remove, FileOp::OpenFolder, FileOp::SyncFolder})
        if (Engine::Storage::FileOpName(op) == name)
            return op;
    return std::nullopt;
}

// Zero is refused, so a parsed LAST can't be mistaken for the 0 that means no end.
bool Number(std::string_view text, unsigned long& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size() && out > 0;
}

std::optional<Fault> ParseFault(const std::string& spec) {
    // The first and last colons split the spec, so TEXT can hold no colon, nor a comma, which ends
    // the spec.
    const auto c1 = spec.find(':');
    const auto c2 = spec.rfind(':');
    if (c1 == std::string::npos || c2 == c1)
        return std::nullopt;
    Fault f;
    std::string op = spec.substr(0, c1);
    if (const auto at = op.find('@'); at != std::string::npos) {
        f.text = op.substr(at + 1);
        op.resize(at);
    }
    const auto named = OpNamed(op);
    if (!named)
        return std::nullopt;
    f.op = *named;
    const std::string range = spec.substr(c1 + 1, c2 - c1 - 1);
    const auto dash = range.find('-');
    if (!Number(range.substr(0, dash), f.first))
        return std::nullopt;
    // "2" fails call 2 alone, "2-4" calls 2 to 4; "2-" skips the second number and leaves last at
    // 0.
    if (dash == std::string::npos)
        f.last = f.first;
    else if (dash + 1 < range.size() && (!Number(range.substr(dash + 1), f.last) || f.last < f.first))
        return std::nullopt;
    const std::string e = spec.substr(c2 + 1);
    f.error = e == "ENOSPC" ? ENOSPC : e == "EIO" ? EIO : e == "EROFS" ? EROFS : e == "EACCES" ? EACCES : 0;
    if (!f.error)
        return std::nullopt;
    return f;
}

} // namespace

bool InstallFileFaultsFromEnvironment(std::string& error) {
    const char* value = std::getenv("HALLPASS_FILE_FAULTS");
    if (!value || !*value)
        return true;
    auto faults = std::make_shared<std::vector<Fault>>();
    std::stringstream specs(value);
    std::string spec;
    while (std::getline(specs, spec, ',')) {
        std::optional<Fault> f = ParseFault(spec);
        if (!f) {
            error =
                "HALLPASS_FILE_FAULTS: cannot read '" + spec + "' (expected OP[@TEXT]:FIRST[-[LAST]]:ERRNO)";
            return false;
        }
        faults->push_back(*f);
    }
    Engine::Storage::SetFaultHook([faults](Engine::Storage::FileOp op, std::string_view path) {
        // The first fault that fires ends the search, so later ones don't count that call: with
        // "Write:1:EIO,Write:1:ENOSPC" the first write gets EIO and the second ENOSPC.
        for (Fault& f : *faults) {
            if (f.op != op || (!f.text.empty() && path.find(f.text) == std::string_view::npos))
                continue;
            ++f.calls;
            if (f.calls >= f.first && (f.last == 0 || f.calls <= f.last))
                return f.error;
        }
        return 0;
    });
    return true;
}

} // namespace HallPass
