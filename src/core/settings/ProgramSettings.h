#pragma once

#include "core/ini/ProfileFile.h"
#include "core/io/FileSystem.h"

#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace z3 {

// The program's own settings (notices, application rules, language and the
// like): one small INI file in the data folder, beside config.ini but apart
// from it, so the sections config.ini's format defines are never touched by
// features it does not know. Each feature owns its sections and reads and
// writes them through here.
//
// Like ConfigStore, every operation reads the file afresh and every change is
// one atomic save under a mutex, so the window, the bus and the listener can
// share one store. A file that cannot be read reads as empty (every feature
// takes its default) and is never overwritten.
class ProgramSettings {
public:
    // Plenty for a few hundred rules; a larger file is not ours to read.
    static constexpr size_t kMaxFileBytes = 256u * 1024;
    // No value of ours is longer; longer ones are cut.
    static constexpr size_t kMaxValueChars = 1024;

    ProgramSettings(FileSystem& files, std::string path);

    const std::string& path() const { return m_path; }

    // The value, or "" when the file, section or key is missing.
    std::string read(std::string_view section, std::string_view key) const;
    // "1"/"0" (also "true"/"false", "on"/"off"); anything else gives
    // `fallback`.
    bool readFlag(std::string_view section, std::string_view key, bool fallback) const;

    // The whole document, for features that keep lists (one key per entry).
    ProfileFile load() const;

    // One key, saved at once. False when the save failed (the old file
    // stays). A change that leaves the document as it was saves nothing.
    bool write(std::string_view section, std::string_view key, std::string_view value);
    bool writeFlag(std::string_view section, std::string_view key, bool value);

    // Any other change, saved once; nothing is saved when the edit leaves
    // the document as it was.
    bool update(const std::function<void(ProfileFile&)>& edit);

private:
    ProfileFile loadLocked() const;

    FileSystem& m_files;
    std::string m_path;
    mutable std::mutex m_mutex;
};

} // namespace z3
