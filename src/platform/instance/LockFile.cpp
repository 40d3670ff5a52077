/*
 * Opens or creates the lock file, then tries flock without blocking; only EWOULDBLOCK counts as
 * another holder.
 */
#include "platform/instance/LockFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace z3 {

LockFileAttempt tryLockFile(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    // Default result: Failed, descriptor -1.
    if (fd < 0)
        return {};
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Read before close, which may change errno.
        const bool busy = errno == EWOULDBLOCK;
        close(fd);
        return {busy ? LockFileAttempt::Outcome::HeldElsewhere : LockFileAttempt::Outcome::Failed};
    }
    return {LockFileAttempt::Outcome::Held, fd};
}

} // namespace z3
