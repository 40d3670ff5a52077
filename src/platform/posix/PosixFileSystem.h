#pragma once

#include "core/io/FileSystem.h"

namespace z3 {

// FileSystem on POSIX calls: O_NONBLOCK opens with fstat checks for reading,
// mkstemp + fsync + rename + fsync(folder) for writing. A save through a
// symbolic link replaces the link's target; a save keeps the old file's
// permissions and, where the process may (root), its owner, and a new file
// gets 0666 less the umask. The temporary
// file ("<file>.tmp-XXXXXX") is locked (flock) until it is renamed, and each
// save first removes the unlocked ones that killed saves left behind.
class PosixFileSystem final : public FileSystem {
public:
    ReadResult readFile(const std::string& path, size_t maxBytes) const override;
    bool writeFileAtomically(const std::string& path, std::string_view bytes) override;
};

// Removes the temporary files of saves of `path` that no process holds
// locked (saves that were killed). Safe while other processes save.
void removeStaleTemporaries(const std::string& path);

} // namespace z3
