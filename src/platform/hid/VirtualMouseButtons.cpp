#include "platform/hid/VirtualMouseButtons.h"

namespace z3::virtualmouse {
namespace {

constexpr uint8_t kFeatureReportId = 0x07;
constexpr uint8_t kButtonMapping = 0x10;

} // namespace

void VirtualMouseButtons::featureReceived(std::span<const uint8_t> report)
{
    if (report.size() < 4 || report[0] != kFeatureReportId || report[1] != kButtonMapping
        || report[2] > kMaxButton)
        return;
    m_function[report[2]] = report[3];
    if (report[3] == kHostFunction)
        m_waiting = true;
}

std::vector<uint8_t> VirtualMouseButtons::inputFor(const Command& command)
{
    std::vector<uint8_t> report = command.report;
    const bool armingPress
        = command.type == Command::Type::Press && m_waiting && m_function[command.button] == kHostFunction;
    if (command.type == Command::Type::Arm || armingPress) {
        m_waiting = false;
        // The press's report with the button byte 0: the arming report at
        // the input report's length.
        if (report.size() > 1)
            report[1] = 0;
    }
    return report;
}

} // namespace z3::virtualmouse
