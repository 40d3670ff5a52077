#pragma once

#include "core/ini/ProfileFile.h"
#include "core/io/FileSystem.h"
#include "core/skin/SkinLayoutRow.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace z3 {

class ProgramUi;

// Reads layout rows (one key of one section of a skin layout file) and
// splits them. Before every read it checks that the file can still be
// read; the parsed document is kept while the file's bytes stay the same.
//
// Failures are shown through the UI seam (showMessage) with fixed texts:
// - a file that cannot be read (missing, a folder, no permission, larger
//   than kMaxFileBytes): "找不到配置文件", shown once per reader; that read
//   and every later one return nothing;
// - a row with more than six commas: "加载ini错误！" for the first such row
//   of the reader (a skin with many bad rows gets one message, not a box
//   per row); every such row is still split and returned.
// A missing section or key reads as an empty row.
class SkinRowReader {
public:
    // Layout files are a few kilobytes; this bound keeps a hostile file from
    // being read again for each of the ~170 rows.
    static constexpr size_t kMaxFileBytes = 4u * 1024 * 1024;

    SkinRowReader(const FileSystem& files, ProgramUi& messages)
        : m_files(files)
        , m_messages(messages)
    { }

    std::optional<SkinLayoutRow> read(const std::string& path, std::string_view section, int32_t key);

    // True once a file could not be opened.
    bool failed() const { return m_failed; }

    // A file that reads but cannot serve (see SkinCheck.h) ends reading as
    // an unreadable one does: "找不到配置文件", unless already shown.
    void fail();

private:
    const FileSystem& m_files;
    ProgramUi& m_messages;
    std::string m_cachedPath;
    std::string m_cachedBytes;
    ProfileFile m_cachedFile;
    bool m_failed = false;
    bool m_badRowShown = false;
};

} // namespace z3
