/*
 * Shows a notice once per settings file by keeping a NoticeShown flag in the notice's own section
 * of ProgramSettings.
 */
#include "core/settings/OnceNotice.h"

namespace z3 {

namespace {
constexpr std::string_view kShownKey = "NoticeShown";
}

OnceNotice::OnceNotice(ProgramSettings& settings, std::string section)
    : m_settings(settings)
    , m_section(std::move(section))
{ }

bool OnceNotice::take()
{
    // A missing or unrecognised value reads as false, so the notice is due.
    if (m_settings.readFlag(m_section, kShownKey, false))
        return false;
    m_settings.writeFlag(m_section, kShownKey, true);
    return true;
}

} // namespace z3
