/*
 * Checks that a ListenerLock on a name has one holder at a time, independent of other names, and
 * that the name is free once its holder is destroyed or its process is killed; each test gets its
 * own XDG_RUNTIME_DIR.
 */
#include "platform/instance/ListenerLock.h"

#include "support/TempDir.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace z3 {
namespace {

// The locks of this test meet in a private runtime folder of their own.
class ListenerLockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        chmod(m_runtime.path().c_str(), 0700);
        m_old = qgetenv("XDG_RUNTIME_DIR");
        // qgetenv is empty both for an unset and for an empty variable; this flag lets TearDown
        // unset it again.
        m_had = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(m_runtime.path().string()));
    }
    void TearDown() override
    {
        if (m_had)
            qputenv("XDG_RUNTIME_DIR", m_old);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }

    const QString m_name = QStringLiteral("z3-listener-test");

private:
    test::TempDir m_runtime;
    QByteArray m_old;
    bool m_had = false;
};

TEST_F(ListenerLockTest, OneHolderAtATimeAndFreeWhenItGoes)
{
    {
        const ListenerLock first(m_name);
        EXPECT_EQ(first.state(), ListenerLock::State::Held);
        const ListenerLock second(m_name);
        EXPECT_TRUE(second.heldElsewhere());
        EXPECT_EQ(ListenerLock(QStringLiteral("other-name")).state(), ListenerLock::State::Held);
    }
    EXPECT_EQ(ListenerLock(m_name).state(), ListenerLock::State::Held);
}

TEST_F(ListenerLockTest, AKilledHolderLeavesTheLockFree)
{
    int ready[2];
    // The child reports through this pipe once it holds the lock, so the parent never looks too
    // early.
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const ListenerLock held(m_name);
        const char state = held.state() == ListenerLock::State::Held ? 'H' : '?';
        (void)!write(ready[1], &state, 1);
        pause();
        _exit(0);
    }
    char state = 0;
    ASSERT_EQ(read(ready[0], &state, 1), 1);
    EXPECT_EQ(state, 'H');
    EXPECT_TRUE(ListenerLock(m_name).heldElsewhere());
    // SIGKILL runs no destructors, so only the process's end can free the lock; waitpid makes sure
    // it has ended before the check.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_EQ(ListenerLock(m_name).state(), ListenerLock::State::Held);
    close(ready[0]);
    close(ready[1]);
}

} // namespace
} // namespace z3
