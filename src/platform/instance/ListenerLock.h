#pragma once

#include <QString>

namespace z3 {

// One listener per user: whoever reads the mouse's button reports and
// performs the host actions (the configurator, `z3ctl listen`) holds an
// exclusive lock on `<folder>/<name>.listener.lock`, in the private folder of
// SingleInstance. Two listeners on one mouse would both be armed by the same
// press and both act, so every key would be typed twice. The kernel drops
// the lock when the holder ends, even when it is killed.
//
// Without a private folder (see SingleInstance::privateFolder) the lock is
// Unavailable and the holder runs on its own, never refusing to listen.
class ListenerLock {
public:
    enum class State { Held, HeldElsewhere, Unavailable };

    // Tries the lock once, without waiting.
    explicit ListenerLock(const QString& name);
    ~ListenerLock();

    ListenerLock(const ListenerLock&) = delete;
    ListenerLock& operator=(const ListenerLock&) = delete;

    State state() const { return m_state; }
    // Another process (or another lock of this one) listens.
    bool heldElsewhere() const { return m_state == State::HeldElsewhere; }

private:
    State m_state = State::Unavailable;
    int m_fd = -1;
};

} // namespace z3
