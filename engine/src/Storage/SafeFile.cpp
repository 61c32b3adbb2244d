// Crash-safe file writes and reads with a backup. Every system call goes
// through the fault hook so that tests can fail any single step.

#include <Engine/Core/Log.h>
#include <Engine/Platform/Platform.h>
#include <Engine/Storage/FaultInjection.h>
#include <Engine/Storage/SafeFile.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Engine::Storage {
namespace {

FaultHook& Hook() {
    static FaultHook hook;
    return hook;
}

// 0 when the operation may run, else the errno it fails with (also stored in errno).
int Fault(FileOp op, std::string_view path) {
    if (!Hook())
        return 0;
    const int e = Hook()(op, path);
    if (e != 0)
        errno = e;
    return e;
}

int OpenFile(FileOp op, const std::string& path, int flags, mode_t mode = 0) {
    if (Fault(op, path))
        return -1;
    int fd;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool CloseFile(int fd, const std::string& path) {
    if (Fault(FileOp::Close, path)) {
        ::close(fd); // the descriptor must not leak even when the test says the close failed
        return false;
    }
    return ::close(fd) == 0;
}

bool SyncFile(FileOp op, int fd, const std::string& path) {
    if (Fault(op, path))
        return false;
    int r;
    do {
        r = ::fsync(fd);
    } while (r != 0 && errno == EINTR);
    return r == 0;
}

bool WriteAll(int fd, const std::string& path, std::string_view bytes) {
    std::size_t done = 0;
    do {
        if (Fault(FileOp::Write, path))
            return false;
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    } while (done < bytes.size());
    return true;
}

bool RenameFile(const std::string& from, const std::string& to) {
    if (Fault(FileOp::Rename, from))
        return false;
    return ::rename(from.c_str(), to.c_str()) == 0;
}

// Removes `path`; a file that is not there counts as removed.
bool RemoveFile(const std::string& path) {
    if (Fault(FileOp::Remove, path))
        return false;
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

std::string FolderOf(const std::string& path) {
    std::filesystem::path p(path);
    std::filesystem::path parent = p.parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

bool SyncFolder(const std::string& path) {
    const std::string folder = FolderOf(path);
    const int fd = OpenFile(FileOp::OpenFolder, folder, O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    const bool synced = SyncFile(FileOp::SyncFolder, fd, folder);
    const int saved = errno;
    ::close(fd); // a folder opened read-only has nothing to lose on close
    errno = saved;
    return synced;
}

std::string Reason(const std::string& what, const std::string& path) {
    return what + " \"" + path + "\" failed: " + std::strerror(errno);
}

enum class ReadOutcome { Missing, Failed, Done };

// What is at `path` itself (a symbolic link is not followed).
enum class Kind { None, Regular, Other };
Kind KindAt(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return Kind::None;
    return S_ISREG(st.st_mode) ? Kind::Regular : Kind::Other;
}

// Opens only a regular file, and without blocking: a FIFO or a device at the
// path would otherwise hang the open or the read. With `follow` false a
// symbolic link is refused too.
ReadOutcome ReadRegular(const std::string& path, std::size_t maximum, bool follow, std::string& out,
                        std::string* why) {
    auto failed = [&](std::string reason) {
        if (why)
            *why = std::move(reason);
        return ReadOutcome::Failed;
    };
    const int fd = OpenFile(FileOp::OpenRead, path, O_RDONLY | O_NONBLOCK | (follow ? 0 : O_NOFOLLOW));
    if (fd < 0) {
        // Under a file, or a name too long: nothing can be there to read (the
        // folder's own fault is reported once by whoever set it up).
        if (errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG)
            return ReadOutcome::Missing;
        return failed(errno == ELOOP ? "it is a symbolic link" : std::strerror(errno));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return failed(S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file");
    }
    if (static_cast<std::uint64_t>(st.st_size) > maximum) {
        ::close(fd);
        return failed(std::to_string(st.st_size) + " bytes, more than the " + std::to_string(maximum) +
                      " taken");
    }
    out.clear();
    char buffer[16384];
    bool ok = true;
    for (;;) {
        if (Fault(FileOp::Read, path)) {
            ok = false;
            break;
        }
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ok = false;
            break;
        }
        if (n == 0)
            break;
        if (out.size() + static_cast<std::size_t>(n) > maximum) {
            errno = EFBIG; // grew while being read
            ok = false;
            break;
        }
        out.append(buffer, static_cast<std::size_t>(n));
    }
    const int saved = errno;
    ::close(fd); // read-only: nothing to lose
    if (!ok)
        return failed(std::strerror(saved));
    return ReadOutcome::Done;
}

// Removes whatever is at `path` (a folder with its contents); nothing there counts as removed.
bool Clear(const std::string& path) {
    if (KindAt(path) == Kind::None)
        return true;
    if (Fault(FileOp::Remove, path))
        return false;
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    if (ec)
        errno = ec.value();
    return !ec;
}

// The numbers N of the PATH.unreadable-N beside `mainPath`, ascending.
std::vector<long> SetAsideNumbers(const std::string& mainPath) {
    const std::string prefix = std::filesystem::path(mainPath).filename().string() + ".unreadable-";
    std::vector<long> numbers;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(FolderOf(mainPath), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0 || name.size() == prefix.size() || name.size() - prefix.size() > 9)
            continue;
        long n = 0;
        bool digits = true;
        for (std::size_t i = prefix.size(); i < name.size(); ++i) {
            digits = digits && name[i] >= '0' && name[i] <= '9';
            n = n * 10 + (name[i] - '0');
        }
        if (digits)
            numbers.push_back(n);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// Renames an unreadable file to PATH.unreadable-N, N one past the highest in
// use (so nothing set aside is ever overwritten), then removes the oldest
// while more than SafeFile::KeptAside remain.
void SetAside(const std::string& file, const std::string& mainPath, const std::string& why = {}) {
    std::vector<long> numbers = SetAsideNumbers(mainPath);
    const long next = numbers.empty() ? 1 : numbers.back() + 1;
    const std::string aside = mainPath + ".unreadable-" + std::to_string(next);
    if (!RenameFile(file, aside)) {
        Log::Error(Reason("Setting aside the unreadable file", file));
        return;
    }
    numbers.push_back(next);
    std::size_t removed = 0;
    while (numbers.size() - removed > SafeFile::KeptAside)
        Clear(mainPath + ".unreadable-" + std::to_string(numbers[removed++]));
    Log::Warning("Storage: \"" + file + "\" is unreadable" + (why.empty() ? "" : " (" + why + ")") +
                 "; kept aside as \"" + aside + "\"");
}

} // namespace

std::string_view FileOpName(FileOp op) {
    switch (op) {
    case FileOp::OpenRead:
        return "OpenRead";
    case FileOp::Read:
        return "Read";
    case FileOp::OpenWrite:
        return "OpenWrite";
    case FileOp::Write:
        return "Write";
    case FileOp::Sync:
        return "Sync";
    case FileOp::Close:
        return "Close";
    case FileOp::Rename:
        return "Rename";
    case FileOp::Remove:
        return "Remove";
    case FileOp::OpenFolder:
        return "OpenFolder";
    case FileOp::SyncFolder:
        return "SyncFolder";
    }
    return "?";
}

FaultHook SetFaultHook(FaultHook hook) {
    FaultHook previous = std::move(Hook());
    Hook() = std::move(hook);
    return previous;
}

bool SafeFile::Write(const std::string& path, std::string_view bytes, std::string* error) {
    auto fail = [&](std::string reason) {
        if (error)
            *error = std::move(reason);
        return false;
    };
    const std::string temp = TempPath(path);
    const std::string backup = BackupPath(path);

    // The temporary name is ours: whatever lies there (a leftover, a FIFO, a
    // folder, a link) goes, and the new file is created, never opened through a link.
    if (!Clear(temp))
        return fail(Reason("Clearing the way for", temp));
    const int fd = OpenFile(FileOp::OpenWrite, temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0644);
    if (fd < 0)
        return fail(Reason("Creating", temp));
    if (!WriteAll(fd, temp, bytes)) {
        std::string reason = Reason("Writing", temp);
        ::close(fd);
        RemoveFile(temp);
        return fail(std::move(reason));
    }
    if (!SyncFile(FileOp::Sync, fd, temp)) {
        std::string reason = Reason("Flushing", temp);
        ::close(fd);
        RemoveFile(temp);
        return fail(std::move(reason));
    }
    if (!CloseFile(fd, temp)) {
        std::string reason = Reason("Closing", temp);
        RemoveFile(temp);
        return fail(std::move(reason));
    }

    // A main name that is not a regular file holds no version to keep: it is
    // set aside rather than made the backup. A backup name that is not a
    // regular file (a folder cannot be renamed over) is ours to clear.
    if (KindAt(path) == Kind::Other)
        SetAside(path, path, "it is not a regular file");
    if (KindAt(backup) == Kind::Other && !Clear(backup)) {
        std::string reason = Reason("Clearing the way for", backup);
        RemoveFile(temp);
        return fail(std::move(reason));
    }

    // The current version becomes the backup. Between this rename and the next
    // one PATH is missing while PATH.tmp exists: a reader then restores the backup.
    bool movedToBackup = false;
    if (RenameFile(path, backup)) {
        movedToBackup = true;
    } else if (errno != ENOENT) {
        std::string reason = Reason("Keeping the previous version of", path);
        RemoveFile(temp);
        return fail(std::move(reason));
    }
    if (!RenameFile(temp, path)) {
        std::string reason = Reason("Renaming the new version over", path);
        if (movedToBackup && !RenameFile(backup, path)) {
            // PATH.tmp stays: with it a reader knows the backup is the last version
            // and not a save that was deleted.
            Log::Warning("Storage: \"" + path +
                         "\" is missing until the next write; its backup holds the last version");
        } else {
            RemoveFile(temp);
        }
        return fail(std::move(reason));
    }
    if (!SyncFolder(path))
        return fail(Reason("Flushing the folder of", path));
    Platform::PersistentDataChanged();
    return true;
}

SafeFile::ReadResult SafeFile::Read(const std::string& path,
                                    const std::function<bool(std::string_view)>& accept) {
    const std::string temp = TempPath(path);
    const std::string backup = BackupPath(path);
    // A temporary file is an interrupted write: its version was never completed.
    const bool interrupted = KindAt(temp) != Kind::None;
    if (interrupted && !Clear(temp))
        Log::Warning(Reason("Removing the leftover", temp));

    ReadResult result;
    std::string bytes;
    std::string why;
    ReadOutcome main = ReadRegular(path, MaximumSize, false, bytes, &why);
    if (main == ReadOutcome::Missing && KindAt(backup) != Kind::None) {
        if (!interrupted) {
            // No write was under way, so the save was removed on purpose (by a
            // person or a failed delete): its backup must not bring it back.
            // It is kept aside, not deleted, in case it was a mistake.
            SetAside(backup, path, "its main file was deleted, so it is not loaded");
            return result;
        }
        // Killed between the two renames of a write: the backup is the last
        // version, and becomes the main file again so that a second start
        // without a write still finds it.
        if (RenameFile(backup, path)) {
            Log::Warning("Storage: a write of \"" + path + "\" was interrupted; restored its backup");
            main = ReadRegular(path, MaximumSize, false, bytes, &why);
            if (main == ReadOutcome::Done && accept(bytes)) {
                result.source = Source::Backup;
                result.bytes = std::move(bytes);
                return result;
            }
            if (main != ReadOutcome::Missing)
                SetAside(path, path, why);
            return result;
        }
    }
    if (main == ReadOutcome::Done && accept(bytes)) {
        result.source = Source::Main;
        result.bytes = std::move(bytes);
        return result;
    }
    if (main != ReadOutcome::Missing)
        SetAside(path, path, why);

    why.clear();
    const ReadOutcome old = ReadRegular(backup, MaximumSize, false, bytes, &why);
    if (old == ReadOutcome::Done && accept(bytes)) {
        Log::Warning("Storage: \"" + path + "\" " +
                     (main == ReadOutcome::Missing ? "is missing" : "was unreadable") +
                     "; loaded its backup \"" + backup + "\"");
        // The backup becomes the main file again: a later start without a
        // write in between must not take it for a deleted save's leftover.
        if (KindAt(path) == Kind::None)
            RenameFile(backup, path);
        result.source = Source::Backup;
        result.bytes = std::move(bytes);
        return result;
    }
    if (old != ReadOutcome::Missing)
        SetAside(backup, path, why);
    return result;
}

bool SafeFile::ReadFile(const std::string& path, std::size_t maximumSize, std::string& out,
                        std::string& error) {
    switch (ReadRegular(path, maximumSize, true, out, &error)) {
    case ReadOutcome::Done:
        return true;
    case ReadOutcome::Missing:
        error = "it does not exist";
        return false;
    case ReadOutcome::Failed:
        return false;
    }
    return false;
}

bool SafeFile::Delete(const std::string& path) {
    bool ok = true;
    for (const std::string& file : {path, BackupPath(path), TempPath(path)})
        ok = (KindAt(file) == Kind::Other ? Clear(file) : RemoveFile(file)) && ok;
    const std::filesystem::path p(path);
    const std::string prefix = p.filename().string() + ".unreadable-";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(FolderOf(path), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0)
            ok = Clear(entry.path().string()) && ok;
    }
    Platform::PersistentDataChanged();
    return ok;
}

} // namespace Engine::Storage
