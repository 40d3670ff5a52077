#include "platform/instance/SingleInstance.h"

#include "support/TempDir.h"

#include <QCoreApplication>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace z3 {
namespace {

constexpr uid_t kOtherUser = 65534;

// Sets XDG_RUNTIME_DIR for one test and puts the old value back.
class RuntimeDir {
public:
    explicit RuntimeDir(const std::string& value)
        : m_old(qgetenv("XDG_RUNTIME_DIR"))
        , m_had(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
    {
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(value));
    }
    ~RuntimeDir()
    {
        if (m_had)
            qputenv("XDG_RUNTIME_DIR", m_old);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }

private:
    QByteArray m_old;
    bool m_had;
};

// A name of this test process, the same in its forked children.
QString uniqueName()
{
    static const QString name = QStringLiteral("z3-instance-test-%1").arg(getpid());
    return name;
}

bool pumpUntil(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!condition() && std::chrono::steady_clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

// Runs `squat` as another user in a child process and waits for it; true
// when the child succeeded. Needs root to switch users.
bool asOtherUser(const std::function<bool()>& squat)
{
    const pid_t child = fork();
    if (child == 0) {
        const bool ok = setgid(kOtherUser) == 0 && setuid(kOtherUser) == 0 && squat();
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(SingleInstance, TheSecondCopyAsksTheFirstToRestoreItsWindow)
{
    test::TempDir runtime;
    chmod(runtime.path().c_str(), 0700);
    RuntimeDir env(runtime.path().string());
    SingleInstance first(uniqueName());
    ASSERT_EQ(first.role(), SingleInstance::Role::First);
    first.startListening();
    int restores = 0;
    QObject::connect(&first, &SingleInstance::restoreRequested, [&] { ++restores; });

    std::unique_ptr<SingleInstance> second = std::make_unique<SingleInstance>(uniqueName());
    EXPECT_EQ(second->role(), SingleInstance::Role::Second);
    // The request is read by the first copy's event loop; ask from a thread.
    std::thread asker([&] { EXPECT_TRUE(second->askFirstToRestore()); });
    EXPECT_TRUE(pumpUntil([&] { return restores == 1; }));
    asker.join();
}

TEST(SingleInstance, ANameLeftByAKilledCopyIsFree)
{
    test::TempDir runtime;
    chmod(runtime.path().c_str(), 0700);
    RuntimeDir env(runtime.path().string());
    const QString name = uniqueName();
    const pid_t child = fork();
    if (child == 0) {
        SingleInstance held(uniqueName());
        kill(getpid(), SIGKILL);
    }
    waitpid(child, nullptr, 0);
    EXPECT_TRUE(std::filesystem::exists(runtime.path() / (uniqueName().toStdString() + ".sock")));
    SingleInstance next(uniqueName());
    EXPECT_EQ(next.role(), SingleInstance::Role::First);
}

TEST(SingleInstance, WithoutARuntimeFolderOrTheTmpFolderCopiesMeetInTheHomeFolder)
{
    // Folders others may enter stand for a runtime folder that is not
    // private and for a /tmp folder another user made first.
    test::TempDir runtime;
    test::TempDir taken;
    test::TempDir home;
    chmod(runtime.path().c_str(), 0755);
    chmod(taken.path().c_str(), 0755);
    const auto bytes
        = [](const std::filesystem::path& path) { return QByteArray::fromStdString(path.string()); };
    const SingleInstance::Places places{bytes(runtime.path()), bytes(taken.path()), bytes(home.path())};
    const auto own = home.path() / ".cache/zerrat-z3";
    EXPECT_EQ(SingleInstance::privateFolder(places).toStdString(), own.string());
    struct stat info { };
    ASSERT_EQ(stat(own.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    SingleInstance first(uniqueName(), places);
    ASSERT_EQ(first.role(), SingleInstance::Role::First);
    first.startListening();
    int restores = 0;
    QObject::connect(&first, &SingleInstance::restoreRequested, [&] { ++restores; });
    SingleInstance second(uniqueName(), places);
    EXPECT_EQ(second.role(), SingleInstance::Role::Second);
    std::thread asker([&] { EXPECT_TRUE(second.askFirstToRestore()); });
    EXPECT_TRUE(pumpUntil([&] { return restores == 1; }));
    asker.join();

    // A home folder whose cache others may enter is not used either.
    chmod(own.c_str(), 0755);
    EXPECT_TRUE(SingleInstance::privateFolder(places).isEmpty());
    EXPECT_TRUE(SingleInstance::privateFolder({bytes(runtime.path()), bytes(taken.path()), ""}).isEmpty());
}

TEST(SingleInstance, AnotherUserCannotTakeTheNameFirst)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    // The old name in the abstract namespace, bound by another user, and a
    // squatted fallback folder in /tmp: neither makes us a second copy.
    const std::string abstractName = uniqueName().toStdString() + "-" + std::to_string(getuid());
    int squatter[2];
    ASSERT_EQ(pipe(squatter), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        if (setgid(kOtherUser) != 0 || setuid(kOtherUser) != 0)
            _exit(1);
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + 1, abstractName.data(), abstractName.size());
        const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + abstractName.size());
        const char ready = bind(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 && listen(fd, 1) == 0;
        [[maybe_unused]] auto w = write(squatter[1], &ready, 1);
        pause();
        _exit(0);
    }
    char ready = 0;
    ASSERT_EQ(read(squatter[0], &ready, 1), 1);
    EXPECT_TRUE(ready);

    test::TempDir runtime;
    chmod(runtime.path().c_str(), 0700);
    {
        RuntimeDir env(runtime.path().string());
        SingleInstance mine(uniqueName());
        EXPECT_EQ(mine.role(), SingleInstance::Role::First) << "with a runtime folder";
    }

    // No usable runtime folder: a runtime folder others may enter is not
    // used, and the /tmp fallback made by another user is not used either.
    chmod(runtime.path().c_str(), 0755);
    RuntimeDir env(runtime.path().string());
    const std::string fallback = "/tmp/zerrat-z3-" + std::to_string(getuid());
    const bool ownFallbackExisted = std::filesystem::exists(fallback);
    if (!ownFallbackExisted) {
        ASSERT_TRUE(asOtherUser([&] { return mkdir(fallback.c_str(), 0777) == 0; }));
        test::TempDir home;
        const SingleInstance::Places places{QByteArray::fromStdString(runtime.path().string()),
            QByteArray::fromStdString(fallback), QByteArray::fromStdString(home.path().string())};
        EXPECT_EQ(
            SingleInstance::privateFolder(places).toStdString(), (home.path() / ".cache/zerrat-z3").string());
        SingleInstance squatted(uniqueName(), places);
        EXPECT_EQ(squatted.role(), SingleInstance::Role::First) << "with a squatted fallback";
        SingleInstance second(uniqueName(), places);
        EXPECT_EQ(second.role(), SingleInstance::Role::Second) << "copies still meet in the home folder";
        rmdir(fallback.c_str());
    }
    EXPECT_NE(SingleInstance::privateFolder().toStdString(), runtime.path().string());

    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    close(squatter[0]);
    close(squatter[1]);
}

} // namespace
} // namespace z3
