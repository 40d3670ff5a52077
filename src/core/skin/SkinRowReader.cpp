/*
 * Reads one key of a skin layout file per call and reports failures through ProgramUi. Each call
 * rereads the file but reparses it only when the path or the bytes differ from the last read.
 */
#include "core/skin/SkinRowReader.h"

#include "core/app/ProgramUi.h"
#include "core/text/UserTexts.h"

namespace z3 {

std::optional<SkinLayoutRow> SkinRowReader::read(
    const std::string& path, std::string_view section, int32_t key)
{
    if (m_failed)
        return std::nullopt;
    auto file = m_files.readFile(path, kMaxFileBytes);
    if (file.status != FileSystem::ReadStatus::Ok) {
        fail();
        return std::nullopt;
    }
    // Comparing the bytes as well as the path means an edited file is parsed again, while repeated
    // reads of an unchanged file reuse the parsed document.
    if (path != m_cachedPath || file.bytes != m_cachedBytes) {
        m_cachedFile = ProfileFile::parse(file.bytes);
        m_cachedPath = path;
        m_cachedBytes = std::move(file.bytes);
    }
    const std::string value = m_cachedFile.read(section, std::to_string(key), SkinLayoutRow::kMaxChars);
    SkinLayoutRow row = SkinLayoutRow::split(value);
    // m_badRowShown limits the message to the first bad row; that row is still returned.
    if (row.hasTooManyCommas() && !m_badRowShown) {
        m_badRowShown = true;
        m_messages.showMessage(text::in(m_messages.language(), text::kBadSkinRow));
    }
    return row;
}

void SkinRowReader::fail()
{
    // Returning early keeps the missing-file message to a single showing, whether the failure came
    // from read or from a caller.
    if (m_failed)
        return;
    m_failed = true;
    m_messages.showMessage(text::in(m_messages.language(), text::kConfigFileMissing));
}

} // namespace z3
