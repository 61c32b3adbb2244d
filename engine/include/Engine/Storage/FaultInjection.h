#pragma once
// A seam for tests and tools: every file operation of the storage module asks
// the installed hook first, so a test can make the k-th operation fail and
// check that nothing is lost. Without a hook the operations run as they are.

#include <cstdint>
#include <functional>
#include <string_view>

namespace Engine::Storage {

enum class FileOp : std::uint8_t {
    OpenRead,   // opening a file to read it
    Read,       // one read call
    OpenWrite,  // creating the temporary file
    Write,      // one write call
    Sync,       // flushing a file to disk
    Close,      // closing a file
    Rename,     // renaming (temporary to main, main to backup, setting aside)
    Remove,     // deleting a file
    OpenFolder, // opening the folder to flush it
    SyncFolder, // flushing the folder
};

std::string_view FileOpName(FileOp op);

// Called before each operation with the operation and the path it works on.
// Returning 0 lets the operation run; an errno value (EIO, ENOSPC, ...) makes
// it fail with that error without running. Main thread only.
using FaultHook = std::function<int(FileOp op, std::string_view path)>;

// Installs `hook` (an empty one removes it) and returns the previous hook.
FaultHook SetFaultHook(FaultHook hook);

// Installs a hook for its lifetime and restores the previous one after.
class ScopedFaultHook {
public:
    explicit ScopedFaultHook(FaultHook hook) : _previous(SetFaultHook(std::move(hook))) {}
    ~ScopedFaultHook() { SetFaultHook(std::move(_previous)); }
    ScopedFaultHook(const ScopedFaultHook&) = delete;
    ScopedFaultHook& operator=(const ScopedFaultHook&) = delete;

private:
    FaultHook _previous;
};

} // namespace Engine::Storage
