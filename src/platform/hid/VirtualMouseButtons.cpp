/*
 * Keeps the function last configured for each button and chooses the input report each command
 * sends. featureReceived records button reports and starts the one-shot wait when the
 * host-reported function arrives. inputFor ends that wait on the first matching press or on `arm`.
 */
#include "platform/hid/VirtualMouseButtons.h"

#include "core/device/FeatureReport.h"
#include "core/device/FunctionTranslation.h"
#include "core/device/InputReport.h"

namespace z3::virtualmouse {

void VirtualMouseButtons::featureReceived(std::span<const uint8_t> report)
{
    // The header length guarantees bytes 1 to 3 exist, and a button number above kMaxButton would
    // index past m_function.
    if (report.size() < FeatureReport::kHeaderLength || report[0] != FeatureReport::kReportId
        || report[1] != static_cast<uint8_t>(FeatureCommand::ButtonMapping) || report[2] > kMaxButton)
        return;
    m_function[report[2]] = report[3];
    if (report[3] == kHostReportedFunction)
        m_waiting = true;
}

std::vector<uint8_t> VirtualMouseButtons::inputFor(const Command& command)
{
    std::vector<uint8_t> report = command.report;
    // Only a press of a button whose last configured function is kHostReportedFunction can end the
    // wait. Presses of other buttons keep it.
    const bool armingPress = command.type == Command::Type::Press && m_waiting
        && m_function[command.button] == kHostReportedFunction;
    if (command.type == Command::Type::Arm || armingPress) {
        m_waiting = false;
        // The press's report with the button byte 0: the arming report at
        // the input report's length.
        if (report.size() > 1)
            report[1] = input_report::kArmingByte;
    }
    return report;
}

} // namespace z3::virtualmouse
