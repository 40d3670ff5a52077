#include "platform/posix/PosixFileSystem.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace z3 {
namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd)
        : m_fd(fd)
    { }
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }
    // Closes now and reports whether the close succeeded (it can report a
    // delayed write error).
    bool closeChecked()
    {
        const int fd = m_fd;
        m_fd = -1;
        return close(fd) == 0;
    }

private:
    int m_fd;
};

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

std::string folderOf(const std::string& path)
{
    const auto cut = path.rfind('/');
    if (cut == std::string::npos)
        return ".";
    return cut == 0 ? "/" : path.substr(0, cut);
}

// Follows symbolic links (at most 40, as the kernel does) to the file a
// save must replace; a missing final target is the file to create.
std::string resolveLinks(std::string path)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info { };
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        std::string link(static_cast<size_t>(info.st_size > 0 ? info.st_size : 4096) + 1, '\0');
        const ssize_t length = readlink(path.c_str(), link.data(), link.size());
        if (length <= 0 || static_cast<size_t>(length) >= link.size())
            return path;
        link.resize(static_cast<size_t>(length));
        path = link.front() == '/' ? link : folderOf(path) + "/" + link;
    }
    return path;
}

std::string baseNameOf(const std::string& path)
{
    const auto cut = path.rfind('/');
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// Temporary files of a save are "<file>.tmp-XXXXXX" beside the file.
constexpr std::string_view kTemporaryInfix = ".tmp-";
constexpr size_t kTemporarySuffixLength = 6;

// A fresh name "<target>.tmp-XXXXXX" (six letters or digits).
std::string temporaryName(const std::string& target)
{
    static constexpr std::string_view kLetters
        = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char random[kTemporarySuffixLength] = {};
    if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
        std::random_device device;
        for (auto& byte : random)
            byte = static_cast<unsigned char>(device());
    }
    std::string name = target + std::string(kTemporaryInfix);
    for (const unsigned char byte : random)
        name += kLetters[byte % kLetters.size()];
    return name;
}

// Creates and locks a fresh temporary file for a save of `target`, with
// `mode` less the umask (and the folder's default ACL), as any new file of
// the user's. A cleanup in another process may take a file in the moment
// between its creation and the lock; then try another one.
int createLockedTemporary(const std::string& target, mode_t mode, std::string& temporary)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        temporary = temporaryName(target);
        const int fd = open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        struct stat opened { };
        struct stat named { };
        if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &opened) == 0
            && lstat(temporary.c_str(), &named) == 0 && opened.st_ino == named.st_ino
            && opened.st_dev == named.st_dev)
            return fd;
        close(fd);
    }
    return -1;
}

} // namespace

void removeStaleTemporaries(const std::string& path)
{
    const std::string folder = folderOf(path);
    const std::string prefix = baseNameOf(path) + std::string(kTemporaryInfix);
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (!name.starts_with(prefix) || name.size() != prefix.size() + kTemporarySuffixLength)
            continue;
        const std::string stale = folder + "/" + std::string(name);
        FileDescriptor file(open(stale.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
        // A save in progress holds its lock: leave that file alone.
        if (file.get() < 0 || flock(file.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        // Remove it only if the name still refers to the file we locked.
        struct stat opened { };
        struct stat named { };
        if (fstat(file.get(), &opened) == 0 && S_ISREG(opened.st_mode) && lstat(stale.c_str(), &named) == 0
            && opened.st_ino == named.st_ino && opened.st_dev == named.st_dev)
            unlink(stale.c_str());
    }
    closedir(dir);
}

FileSystem::ReadResult PosixFileSystem::readFile(const std::string& path, size_t maxBytes) const
{
    // O_NONBLOCK: opening a FIFO must not wait for a writer.
    FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (file.get() < 0)
        return {errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing : ReadStatus::Unreadable, {}};
    struct stat info { };
    if (fstat(file.get(), &info) != 0)
        return {ReadStatus::Unreadable, {}};
    if (!S_ISREG(info.st_mode))
        return {ReadStatus::NotAFile, {}};
    if (static_cast<unsigned long long>(info.st_size) > maxBytes)
        return {ReadStatus::TooLarge, {}};

    ReadResult result{ReadStatus::Ok, {}};
    result.bytes.resize(static_cast<size_t>(info.st_size));
    size_t filled = 0;
    // The file may change size while we read: stop at end of file, and never
    // read past the limit.
    for (;;) {
        if (filled == result.bytes.size()) {
            if (result.bytes.size() >= maxBytes)
                break;
            result.bytes.resize(std::min(maxBytes, result.bytes.size() + 4096));
        }
        const ssize_t got = read(file.get(), result.bytes.data() + filled, result.bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return {ReadStatus::Unreadable, {}};
        }
        if (got == 0)
            break;
        filled += static_cast<size_t>(got);
    }
    result.bytes.resize(filled);
    return result;
}

bool PosixFileSystem::writeFileAtomically(const std::string& path, std::string_view bytes)
{
    // Through a symbolic link the save replaces the link's target: the link
    // stays (the user may keep config.ini elsewhere on purpose).
    const std::string target = resolveLinks(path);
    removeStaleTemporaries(target);

    // An existing file keeps its owner where we may (root saving a user's
    // file) and its permissions; a new file is made like any other file of
    // the user's: 0666 less the umask. The owner goes first: a change of
    // owner clears set-id bits.
    struct stat old { };
    const bool existed = stat(target.c_str(), &old) == 0;
    std::string temporary;
    FileDescriptor file(createLockedTemporary(target, existed ? 0600 : 0666, temporary));
    if (file.get() < 0)
        return false;
    if (existed && (old.st_uid != geteuid() || old.st_gid != getegid())) {
        // Not allowed for an ordinary user; the file is then theirs.
        [[maybe_unused]] const int ignored = fchown(file.get(), old.st_uid, old.st_gid);
    }
    // The temporary file stays locked until it has been renamed, so that a
    // concurrent cleanup (removeStaleTemporaries) never takes it.
    const bool written = (!existed || fchmod(file.get(), old.st_mode & 07777) == 0)
        && writeAll(file.get(), bytes) && fsync(file.get()) == 0;
    if (!written || rename(temporary.c_str(), target.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    file.closeChecked();
    // Make the rename itself durable.
    FileDescriptor folder(open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0)
        fsync(folder.get());
    return true;
}

} // namespace z3
