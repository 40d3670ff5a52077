#include "platform/instance/SingleInstance.h"

#include "platform/instance/LockFile.h"

#include <QSocketNotifier>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace z3 {
namespace {

constexpr char kRestoreRequest[] = "restore\n";
constexpr int kReplyWaitMs = 1000;
constexpr int kRequestWaitMs = 200;

// A folder that only this user can reach: a real folder (not a link), owned
// by the user, with no permissions for group or others.
bool isPrivateFolder(const QByteArray& path)
{
    struct stat info { };
    return !path.isEmpty() && lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode)
        && info.st_uid == getuid() && (info.st_mode & 077) == 0;
}

bool socketAddress(const QByteArray& path, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (static_cast<size_t>(path.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    return true;
}

} // namespace

SingleInstance::Places SingleInstance::Places::ofThisUser()
{
    QByteArray home = qgetenv("HOME");
    if (home.isEmpty()) {
        if (const passwd* entry = getpwuid(getuid()))
            home = entry->pw_dir;
    }
    return {qgetenv("XDG_RUNTIME_DIR"), "/tmp/zerrat-z3-" + QByteArray::number(getuid()), home};
}

QString SingleInstance::privateFolder(const Places& places)
{
    if (isPrivateFolder(places.runtime))
        return QString::fromLocal8Bit(places.runtime);
    // No runtime folder (a plain su, a service): a folder of our own in /tmp.
    // Another user may have made it first; then it is not ours to use, and
    // one in our home folder, which no one else can make, serves instead.
    mkdir(places.shared.constData(), 0700);
    if (isPrivateFolder(places.shared))
        return QString::fromLocal8Bit(places.shared);
    if (places.home.isEmpty() || places.home.front() != '/')
        return {};
    const QByteArray cache = places.home + "/.cache";
    const QByteArray own = cache + "/zerrat-z3";
    mkdir(cache.constData(), 0700);
    mkdir(own.constData(), 0700);
    return isPrivateFolder(own) ? QString::fromLocal8Bit(own) : QString();
}

SingleInstance::SingleInstance(const QString& name, const Places& places)
{
    const QString folder = privateFolder(places);
    if (folder.isEmpty())
        return; // nowhere safe to meet another copy: run on our own
    const QByteArray base = (folder + QLatin1Char('/') + name).toLocal8Bit();
    m_socketPath = base + ".sock";

    const LockFileAttempt lock = tryLockFile(base + ".lock");
    if (lock.outcome != LockFileAttempt::Outcome::Held) {
        // Held by a running copy; any other error: run on our own.
        if (lock.outcome == LockFileAttempt::Outcome::HeldElsewhere)
            m_role = Role::Second;
        return;
    }
    m_lockFd = lock.fd;

    // We hold the lock: any socket file left is a dead copy's.
    sockaddr_un address;
    if (!socketAddress(m_socketPath, address))
        return;
    unlink(m_socketPath.constData());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 8) != 0) {
        close(fd);
        return;
    }
    m_listenFd = fd;
}

void SingleInstance::startListening()
{
    if (m_listenFd < 0 || m_notifier)
        return;
    m_notifier = std::make_unique<QSocketNotifier>(m_listenFd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &SingleInstance::acceptPending);
}

SingleInstance::~SingleInstance()
{
    m_notifier.reset();
    if (m_listenFd >= 0) {
        close(m_listenFd);
        unlink(m_socketPath.constData());
    }
    // Closing the lock last: a copy starting now finds no socket of ours.
    if (m_lockFd >= 0)
        close(m_lockFd);
}

bool SingleInstance::askFirstToRestore() const
{
    sockaddr_un address;
    if (m_role != Role::Second || !socketAddress(m_socketPath, address))
        return false;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    bool sent = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && send(fd, kRestoreRequest, sizeof kRestoreRequest - 1, MSG_NOSIGNAL)
            == static_cast<ssize_t>(sizeof kRestoreRequest - 1);
    if (sent) {
        // Wait briefly for the first copy to close its end, so that the
        // request has been read before this process exits.
        pollfd waiter{fd, POLLIN, 0};
        poll(&waiter, 1, kReplyWaitMs);
    }
    close(fd);
    return sent;
}

void SingleInstance::acceptPending()
{
    for (;;) {
        const int client = accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            return;
        // The folder is private, but check the peer anyway: only a copy of
        // the same user may restore this window.
        ucred peer{};
        socklen_t peerLength = sizeof peer;
        const bool sameUser
            = getsockopt(client, SOL_SOCKET, SO_PEERCRED, &peer, &peerLength) == 0 && peer.uid == getuid();
        char request[sizeof kRestoreRequest] = {};
        pollfd waiter{client, POLLIN, 0};
        const bool readable = poll(&waiter, 1, kRequestWaitMs) > 0;
        const ssize_t got = readable ? recv(client, request, sizeof request - 1, 0) : -1;
        close(client);
        if (sameUser && got > 0 && std::strcmp(request, kRestoreRequest) == 0)
            emit restoreRequested();
    }
}

} // namespace z3
