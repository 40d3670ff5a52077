/*
 * Tries the listener lock once in the constructor and keeps its descriptor open for the object's
 * lifetime; closing it in the destructor is what frees the lock.
 */
#include "platform/instance/ListenerLock.h"

#include "platform/instance/LockFile.h"
#include "platform/instance/SingleInstance.h"

#include <unistd.h>

namespace z3 {

ListenerLock::ListenerLock(const QString& name)
{
    const QString folder = SingleInstance::privateFolder();
    // No private folder leaves the state Unavailable.
    if (folder.isEmpty())
        return;
    const QByteArray path
        = (folder + QLatin1Char('/') + name + QStringLiteral(".listener.lock")).toLocal8Bit();
    const LockFileAttempt lock = tryLockFile(path);
    switch (lock.outcome) {
    case LockFileAttempt::Outcome::Held:
        m_fd = lock.fd;
        m_state = State::Held;
        break;
    case LockFileAttempt::Outcome::HeldElsewhere:
        m_state = State::HeldElsewhere;
        break;
    // Any other failure also stays Unavailable, so the holder still listens on its own.
    case LockFileAttempt::Outcome::Failed:
        break;
    }
}

ListenerLock::~ListenerLock()
{
    if (m_fd >= 0)
        close(m_fd);
}

} // namespace z3
