#pragma once

#include "core/config/ConfigModel.h"
#include "core/config/ProfileSection.h"
#include "core/io/FileSystem.h"
#include "core/text/UserTexts.h"

#include <functional>
#include <mutex>
#include <string>

namespace z3 {

// config.ini on disk. Every operation reads the file afresh (nothing is
// cached besides the model) and every change is one atomic save of the whole
// file, so a crash leaves the old or the new file, never a torn one. A
// mutex serialises the read-modify-write cycles of the UI and listener
// threads. Saves return false when they fail; the old file is then intact.
class ConfigStore {
public:
    ConfigStore(FileSystem& files, std::string path);

    const std::string& path() const { return m_path; }

    // CurConfig of section Init, as an integer (missing gives 0).
    int32_t readCurConfig() const;

    // Loads section "Config" + N (or "CfgReset" + N) into the model. Returns
    // how config.ini read: a missing file reads as empty (the first save
    // creates it); a file that is there but cannot be read reads as empty
    // too, and no save ever replaces it.
    FileSystem::ReadStatus loadProfile(
        ConfigModel& model, int number, ProfileKind kind = ProfileKind::User) const;

    // The applied-state section into the model, with the profile it was
    // applied from (CurConfig, when it names a profile 1..5) selected, so the
    // highlighted profile is the one whose settings are shown.
    void loadAppliedState(ConfigModel& model) const;

    bool storeProfile(const ConfigModel& model, int number);
    bool storeDpiLevel(const ConfigModel& model, int number);

    // Whether an apply's reports reached the mouse.
    enum class Applied { Yes, No };

    // The file side of an apply, as one save: the profile's section from the
    // model as it is now; when the mouse got the reports, also CurConfig =
    // the profile index and the applied-state section from the model as it
    // was when the apply started (what the mouse did not get is not
    // recorded as applied).
    bool recordApply(const ConfigModel& atStart, const ConfigModel& now, Applied applied = Applied::Yes);

    // Any other whole operation on the document, saved once.
    bool update(const std::function<void(ProfileFile&)>& edit);

    // The user's text for a save that failed: what is wrong with config.ini
    // when it cannot be read (readProblemText), else `saveFailure`'s, in
    // `language`.
    std::string saveFailureText(Language language, std::string (*saveFailure)(const std::string& path)) const;
    // The same with the window's text::saveFailure in `language`.
    std::string saveFailureText(Language language) const;

private:
    // What is wrong with config.ini as it reads now; "" when nothing is.
    std::string readProblem(Language language) const;

    FileSystem& m_files;
    std::string m_path;
    mutable std::mutex m_mutex;
};

// What is wrong with the config.ini at `path` that read with `status`, for
// the user; "" when it read or is missing.
std::string readProblemText(Language language, const std::string& path, FileSystem::ReadStatus status);

// Exchange files: one profile in section Config7 of a file the user chose.
// Export adds or replaces that section (other content of the file stays);
// import loads it into the model's settings. A file that cannot be read, or
// whose Config7 holds no profile key, is refused and the model is left.
bool exportProfile(FileSystem& files, const ConfigModel& model, const std::string& path);
enum class ImportResult { Imported, Unreadable, NoProfile };
ImportResult importProfile(const FileSystem& files, ConfigModel& model, const std::string& path);

} // namespace z3
