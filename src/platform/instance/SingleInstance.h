#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QSocketNotifier;

namespace z3 {

// One running copy per user. The first copy holds an exclusive lock on
// `<folder>/<name>.lock` and listens on the Unix socket `<folder>/<name>.sock`;
// a second copy fails to take the lock, connects and asks the first to show
// its main window restored. The kernel drops the lock when the process ends
// (even when killed); the next first copy replaces the stale socket.
//
// The folder is the user's runtime folder ($XDG_RUNTIME_DIR), else
// /tmp/zerrat-z3-<uid>, else ~/.cache/zerrat-z3 (made 0700 when missing);
// each is used only when it is a real folder owned by this user with no
// access for others (mode 0700), so no other user can take the name first.
// Without such a folder the copy runs as a first copy on its own (never
// refusing to start) and serves no restore requests.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Role { First, Second };

    // Where the private folder is looked for, in this order.
    struct Places {
        QByteArray runtime; // $XDG_RUNTIME_DIR, used as it is
        QByteArray shared;  // /tmp/zerrat-z3-<uid>, made when missing
        QByteArray home;    // the home folder: its .cache/zerrat-z3 is made when missing
        static Places ofThisUser();
    };

    // `name` is the lock's base name.
    explicit SingleInstance(const QString& name, const Places& places = Places::ofThisUser());
    ~SingleInstance() override;

    Role role() const { return m_role; }

    // First copy, once the Qt application exists: serve restore requests.
    void startListening();

    // Second copy: asks the first copy to restore its window. Returns false
    // when the first copy cannot be reached; callers exit silently either way.
    bool askFirstToRestore() const;

    // The private folder that holds the lock and the socket; empty when
    // there is none (see above).
    static QString privateFolder(const Places& places = Places::ofThisUser());

signals:
    // A copy of the same user asked this one to show its window.
    void restoreRequested();

private:
    void acceptPending();

    Role m_role = Role::First;
    QByteArray m_socketPath;
    int m_lockFd = -1;
    int m_listenFd = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace z3
