#include "platform/instance/ListenerLock.h"

#include "platform/instance/SingleInstance.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace z3 {

ListenerLock::ListenerLock(const QString& name)
{
    const QString folder = SingleInstance::privateFolder();
    if (folder.isEmpty())
        return;
    const QByteArray path
        = (folder + QLatin1Char('/') + name + QStringLiteral(".listener.lock")).toLocal8Bit();
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        m_state = errno == EWOULDBLOCK ? State::HeldElsewhere : State::Unavailable;
        close(fd);
        return;
    }
    m_fd = fd;
    m_state = State::Held;
}

ListenerLock::~ListenerLock()
{
    if (m_fd >= 0)
        close(m_fd);
}

} // namespace z3
