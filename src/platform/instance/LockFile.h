#pragma once

#include <QByteArray>

namespace z3 {

// An exclusive, non-blocking flock on a lock file (created 0600, never
// through a link), the per-user mutex of the single instance and of the one
// listener. The kernel drops the lock when its holder ends, even killed.
struct LockFileAttempt {
    enum class Outcome { Held, HeldElsewhere, Failed };
    Outcome outcome = Outcome::Failed;
    int fd = -1; // open only when Held; the caller closes it to release
};

LockFileAttempt tryLockFile(const QByteArray& path);

} // namespace z3
