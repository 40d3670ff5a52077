/*
 * Each member takes the mutex, loads config.ini afresh through ProfileFile, then reads it or edits
 * it and saves it back under the same lock, so the two threads never interleave a read and a save.
 * Every change goes through update. exportProfile and importProfile work on a file the user chose,
 * and they take no lock.
 */
#include "core/config/ConfigStore.h"

#include "core/text/UserTexts.h"

namespace z3 {

ConfigStore::ConfigStore(FileSystem& files, std::string path)
    : m_files(files)
    , m_path(std::move(path))
{ }

int32_t ConfigStore::readCurConfig() const
{
    std::lock_guard lock(m_mutex);
    // The qualified name reaches the free function; an unqualified call would find this member.
    return z3::readCurConfig(ProfileFile::load(m_files, m_path));
}

FileSystem::ReadStatus ConfigStore::loadProfile(ConfigModel& model, int number, ProfileKind kind) const
{
    std::lock_guard lock(m_mutex);
    const auto file = ProfileFile::load(m_files, m_path);
    loadProfileSection(model, file, number, kind);
    // The model is filled even when the file could not be read; the status tells the caller so.
    return file.readStatus();
}

std::string ConfigStore::readProblem(Language language) const
{
    std::lock_guard lock(m_mutex);
    return readProblemText(language, m_path, ProfileFile::load(m_files, m_path).readStatus());
}

std::string ConfigStore::saveFailureText(
    Language language, std::string (*saveFailure)(const std::string& path)) const
{
    // readProblem takes the lock itself, so this member must not hold it first, because std::mutex
    // is not recursive.
    std::string problem = readProblem(language);
    return problem.empty() ? saveFailure(m_path) : problem;
}

std::string ConfigStore::saveFailureText(Language language) const
{
    std::string problem = readProblem(language);
    return problem.empty() ? text::saveFailure(language, m_path) : problem;
}

std::string readProblemText(Language language, const std::string& path, FileSystem::ReadStatus status)
{
    switch (status) {
    case FileSystem::ReadStatus::Ok:
    // A missing file is no problem, because the first save creates it.
    case FileSystem::ReadStatus::Missing:
        return {};
    case FileSystem::ReadStatus::NotAFile:
        return text::configNotAFile(language, path);
    case FileSystem::ReadStatus::TooLarge:
        return text::configTooLarge(language, path, ProfileFile::kMaxFileBytes);
    case FileSystem::ReadStatus::Unreadable:
        // Unreadable falls through to the shared return below, which also covers any status not
        // listed.
        break;
    }
    return text::configNotReadable(language, path);
}

void ConfigStore::loadAppliedState(ConfigModel& model) const
{
    std::lock_guard lock(m_mutex);
    const auto file = ProfileFile::load(m_files, m_path);
    loadProfileSection(model, file, kAppliedStateSection);
    // A CurConfig outside 1..5 (0 when missing) leaves profileIndex as it was.
    if (const int32_t applied = z3::readCurConfig(file); applied >= 1 && applied <= kProfileCount)
        model.profileIndex = applied;
}

bool ConfigStore::update(const std::function<void(ProfileFile&)>& edit)
{
    std::lock_guard lock(m_mutex);
    auto file = ProfileFile::load(m_files, m_path);
    // The edit runs on a document loaded under the same lock, so no other thread's update can come
    // between the read and the save.
    edit(file);
    return file.save(m_files, m_path);
}

bool ConfigStore::storeProfile(const ConfigModel& model, int number)
{
    return update([&](ProfileFile& file) { storeProfileSection(model, file, number); });
}

bool ConfigStore::storeDpiLevel(const ConfigModel& model, int number)
{
    return update([&](ProfileFile& file) { storeDpiLevelKey(model, file, number); });
}

bool ConfigStore::recordApply(const ConfigModel& atStart, const ConfigModel& now, Applied applied)
{
    return update([&](ProfileFile& file) {
        // CurConfig and the applied-state section are written only when the mouse got the reports;
        // the profile's own section is written in every case.
        if (applied == Applied::Yes) {
            writeCurConfig(file, now.profileIndex);
            // atStart, not now, is stored here, so edits made during the apply are not recorded as
            // applied.
            storeProfileSection(atStart, file, kAppliedStateSection);
        }
        storeProfileSection(now, file, now.profileIndex);
    });
}

bool exportProfile(FileSystem& files, const ConfigModel& model, const std::string& path)
{
    // The chosen file is loaded first, so its other sections survive the save.
    auto file = ProfileFile::load(files, path);
    storeProfileSection(model, file, kExchangeSection);
    return file.save(files, path);
}

ImportResult importProfile(const FileSystem& files, ConfigModel& model, const std::string& path)
{
    const auto file = ProfileFile::load(files, path);
    // These checks come before any load, so a refused file leaves the model untouched.
    if (!file.readable())
        return ImportResult::Unreadable;
    if (!hasProfileSettings(file, kExchangeSection))
        return ImportResult::NoProfile;
    loadProfileSection(model, file, kExchangeSection);
    return ImportResult::Imported;
}

} // namespace z3
