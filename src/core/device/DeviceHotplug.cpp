/*
 * Maps hotplug events onto the model's device presence and, when the program is not resident, onto
 * closing the window.
 */
#include "core/device/DeviceHotplug.h"

#include <algorithm>

namespace z3 {
namespace {

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool matchesSavedPath(std::string_view path, std::string_view savedPath)
{
    // Only A..Z are lowered on both sides, so "ABC" equals "abc" while other bytes must match
    // exactly; the empty check stops an unset link path from matching an empty event path.
    return !savedPath.empty() && std::ranges::equal(path, savedPath, {}, asciiLower, asciiLower);
}

void DeviceHotplug::onDeviceChange(const HotplugEvent& event)
{
    if (m_presenceChanged) {
        if (event.type == HotplugEvent::Type::Arrival && !m_model.devicePresent) {
            m_model.devicePresent = m_rediscover();
            if (m_model.devicePresent)
                m_presenceChanged(true);
        } else if (event.type == HotplugEvent::Type::Removal && m_model.devicePresent
            && matchesSavedPath(event.path, m_link.devicePath())) {
            m_model.devicePresent = false;
            m_presenceChanged(false);
        }
        return;
    }
    // When not resident, even an arrival counts only under the saved path.
    if (event.type == HotplugEvent::Type::Other || !matchesSavedPath(event.path, m_link.devicePath()))
        return;
    if (event.type == HotplugEvent::Type::Arrival) {
        if (!m_model.devicePresent)
            m_model.devicePresent = m_rediscover();
        return;
    }
    m_model.devicePresent = false;
    m_ui.closeWindow();
}

} // namespace z3
