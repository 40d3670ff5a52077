/*
 * Reads and edits one INI settings file through FileSystem and ProfileFile and never keeps a
 * parsed copy. Each read loads the file afresh, and each change reads, edits and atomically
 * rewrites it while holding the mutex. Reads go through loadLocked, which turns any failed read
 * into an empty document. Writes go through update, which also refuses files that exist but cannot
 * be read.
 */
#include "core/settings/ProgramSettings.h"

#include <algorithm>
#include <cctype>

namespace z3 {

namespace {

std::string lowered(std::string text)
{
    // Passing each char as unsigned char keeps std::tolower defined for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

ProgramSettings::ProgramSettings(FileSystem& files, std::string path)
    : m_files(files)
    , m_path(std::move(path))
{ }

ProfileFile ProgramSettings::loadLocked() const
{
    const FileSystem::ReadResult read = m_files.readFile(m_path, kMaxFileBytes);
    if (read.status != FileSystem::ReadStatus::Ok) {
        // Missing, unreadable and oversized files all read as an empty document, so every key
        // falls back to its default.
        return {};
    }
    return ProfileFile::parse(read.bytes);
}

ProfileFile ProgramSettings::load() const
{
    std::lock_guard lock(m_mutex);
    return loadLocked();
}

std::string ProgramSettings::read(std::string_view section, std::string_view key) const
{
    return load().read(section, key, kMaxValueChars);
}

bool ProgramSettings::readFlag(std::string_view section, std::string_view key, bool fallback) const
{
    // Matching ignores case: "TRUE" and "On" give true, while "yes" or a missing key ("") give
    // fallback.
    const std::string value = lowered(read(section, key));
    if (value == "1" || value == "true" || value == "on") {
        return true;
    }
    if (value == "0" || value == "false" || value == "off") {
        return false;
    }
    return fallback;
}

bool ProgramSettings::write(std::string_view section, std::string_view key, std::string_view value)
{
    return update([&](ProfileFile& document) { document.write(section, key, value); });
}

bool ProgramSettings::writeFlag(std::string_view section, std::string_view key, bool value)
{
    return write(section, key, value ? "1" : "0");
}

bool ProgramSettings::update(const std::function<void(ProfileFile&)>& edit)
{
    // The lock spans the read, the edit and the save, so two concurrent updates cannot both start
    // from the same old file and lose one edit.
    std::lock_guard lock(m_mutex);
    const FileSystem::ReadResult read = m_files.readFile(m_path, kMaxFileBytes);
    // A missing file is allowed: the edit starts from the parsed read, and the save creates the
    // file.
    if (read.status != FileSystem::ReadStatus::Ok && read.status != FileSystem::ReadStatus::Missing) {
        // Unreadable, oversized or not a file: ours to leave alone.
        return false;
    }
    ProfileFile document = ProfileFile::parse(read.bytes);
    // Both sides are serialized the same way, so only a real change to the document causes a save,
    // however the file on disk happens to be formatted.
    const std::string before = document.serialize();
    edit(document);
    std::string after = document.serialize();
    // An edit that changes nothing (a toggle set to what it already is)
    // leaves the file and its time stamp as they are.
    if (after == before)
        return true;
    return m_files.writeFileAtomically(m_path, after);
}

} // namespace z3
