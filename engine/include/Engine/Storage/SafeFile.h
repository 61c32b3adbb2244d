#pragma once
// Crash-safe whole-file storage for small files (save file, preferences).
//
// A file at PATH keeps these companions in the same folder:
//   PATH.tmp           a write in progress; never loaded, removed when found
//   PATH.bak           the previous good version, loaded when PATH is unreadable
//   PATH.unreadable-N  a version that could not be read, kept aside for inspection
//
// Write: the bytes go to PATH.tmp, which is flushed to disk; the current PATH
// becomes PATH.bak; PATH.tmp is renamed to PATH; the folder is flushed. Killed at
// any moment, the folder then holds the old or the new version (as PATH or as
// PATH.bak) and never a torn file under a name that is loaded.
// Read: the caller's check decides what is readable; an unreadable PATH is set
// aside and PATH.bak tried (and logged). Only regular files are opened, never
// through a symbolic link and never blocking: a FIFO, a device, a folder or a
// link at a name is unreadable. PATH missing beside PATH.bak and PATH.tmp is a
// write killed between its renames: the backup is restored. PATH missing beside
// PATH.bak alone is a deleted save: the backup is set aside, not loaded.
// At most KeptAside files stay set aside: the oldest goes first, and no name
// is used twice.
// POSIX only; main thread only.

#include <functional>
#include <string>
#include <string_view>

namespace Engine::Storage {

class SafeFile {
public:
    static std::string TempPath(const std::string& path) { return path + ".tmp"; }
    static std::string BackupPath(const std::string& path) { return path + ".bak"; }

    // Replaces the contents of `path` with `bytes` as described above. Returns
    // false on any failure with the reason in `error` (naming the path and the
    // system's error); the last good version is then still loadable.
    static bool Write(const std::string& path, std::string_view bytes, std::string* error = nullptr);

    enum class Source { None, Main, Backup };
    struct ReadResult {
        Source source = Source::None; // where the accepted bytes came from; None: nothing readable
        std::string bytes;
    };
    // Reads the newest readable version. `accept(bytes)` returns whether the
    // bytes are usable (it is the caller's decoder). A leftover PATH.tmp is
    // removed first. An unreadable PATH is renamed to PATH.unreadable-N and
    // PATH.bak is tried; a backup that is used, and every file set aside, is logged.
    static ReadResult Read(const std::string& path, const std::function<bool(std::string_view)>& accept);

    // Reads a whole regular file (a symbolic link is followed) of at most
    // `maximumSize` bytes, without blocking on a FIFO or a device. On failure
    // returns false with the cause in `error` ("it does not exist", "it is a
    // folder", ...). For files named from outside: options, scripts, content.
    static bool ReadFile(const std::string& path, std::size_t maximumSize, std::string& out,
                         std::string& error);

    // Removes PATH, its backup, its temporary file and the copies set aside.
    // Returns false when one of them exists and could not be removed.
    static bool Delete(const std::string& path);

    // Largest file Read takes, bytes; larger files count as unreadable (default 16 MiB).
    static constexpr std::size_t MaximumSize = 16u << 20;
    // Unreadable versions kept aside at most; the oldest is removed first.
    static constexpr std::size_t KeptAside = 5;
};

} // namespace Engine::Storage
