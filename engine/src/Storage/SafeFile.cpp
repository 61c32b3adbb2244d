// Crash-safe file writes and reads with a backup. Every system call goes
// through the fault hook so that tests can fail any single step.

#include <Engine/Core/Log.h>
#include <Engine/Platform/Platform.h>
#include <Engine/Storage/FaultInjection.h>
#include <Engine/Storage/SafeFile.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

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

ReadOutcome ReadWhole(const std::string& path, std::string& out) {
    const int fd = OpenFile(FileOp::OpenRead, path, O_RDONLY);
    if (fd < 0)
        return errno == ENOENT ? ReadOutcome::Missing : ReadOutcome::Failed;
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
        if (out.size() + static_cast<std::size_t>(n) > SafeFile::MaximumSize) {
            ok = false;
            break;
        }
        out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd); // read-only: nothing to lose
    return ok ? ReadOutcome::Done : ReadOutcome::Failed;
}

// Renames an unreadable file to the first free PATH.unreadable-N.
void SetAside(const std::string& file, const std::string& mainPath) {
    for (int n = 1; n <= 100; ++n) {
        const std::string aside = mainPath + ".unreadable-" + std::to_string(n);
        struct stat st {};
        if (::lstat(aside.c_str(), &st) == 0 && n < 100)
            continue;
        if (RenameFile(file, aside))
            Log::Warning("Storage: \"" + file + "\" is unreadable; kept aside as \"" + aside + "\"");
        else
            Log::Error(Reason("Setting aside the unreadable file", file));
        return;
    }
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

    const int fd = OpenFile(FileOp::OpenWrite, temp, O_WRONLY | O_CREAT | O_TRUNC, 0644);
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

    // The current version becomes the backup. Between this rename and the next
    // one PATH is missing, and a reader then takes the backup: the old state.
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
        if (movedToBackup && !RenameFile(backup, path))
            Log::Warning("Storage: \"" + path +
                         "\" is missing until the next write; its backup holds the last version");
        RemoveFile(temp);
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
    struct stat st {};
    if (::lstat(temp.c_str(), &st) == 0 && !RemoveFile(temp))
        Log::Warning(Reason("Removing the leftover", temp));

    ReadResult result;
    std::string bytes;
    const ReadOutcome main = ReadWhole(path, bytes);
    if (main == ReadOutcome::Done && accept(bytes)) {
        result.source = Source::Main;
        result.bytes = std::move(bytes);
        return result;
    }
    if (main != ReadOutcome::Missing)
        SetAside(path, path);

    const ReadOutcome old = ReadWhole(backup, bytes);
    if (old == ReadOutcome::Done && accept(bytes)) {
        Log::Warning("Storage: \"" + path + "\" " +
                     (main == ReadOutcome::Missing ? "is missing" : "was unreadable") +
                     "; loaded its backup \"" + backup + "\"");
        result.source = Source::Backup;
        result.bytes = std::move(bytes);
        return result;
    }
    if (old != ReadOutcome::Missing)
        SetAside(backup, path);
    return result;
}

bool SafeFile::Delete(const std::string& path) {
    bool ok = true;
    for (const std::string& file : {path, BackupPath(path), TempPath(path)})
        ok = RemoveFile(file) && ok;
    const std::filesystem::path p(path);
    const std::string prefix = p.filename().string() + ".unreadable-";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(FolderOf(path), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0)
            ok = RemoveFile(entry.path().string()) && ok;
    }
    Platform::PersistentDataChanged();
    return ok;
}

} // namespace Engine::Storage
