#pragma once
// A test seam of the executable: HALLPASS_FILE_FAULTS makes chosen file
// operations of the storage module fail, so that tests can show what a full
// disk or a failing save does to a real run where no small disk can be mounted.
//
//   HALLPASS_FILE_FAULTS="OP[@TEXT]:FIRST[-[LAST]]:ERRNO[,...]"
//     OP     an operation of Engine::Storage::FileOp by name (OpenWrite, Rename, ...)
//     TEXT   only calls whose path contains TEXT count
//     FIRST  the first failing call of that operation (1-based); "-" alone: every
//            later call too; "-LAST": up to LAST
//     ERRNO  ENOSPC, EIO, EROFS or EACCES
//   e.g. "OpenWrite@PlayerProgress:2-:ENOSPC" fails every save after the first.

#include <string>

namespace HallPass {

// Installs the faults named in the environment. Returns false with a message
// when the variable is set but does not read.
bool InstallFileFaultsFromEnvironment(std::string& error);

} // namespace HallPass
