/*
 * Lists the mouse's HID collections for `z3ctl devices` without writing a file. The inject option
 * is parsed, and discovery runs once without hot-plug registration. The matches go to standard
 * output; the host-input choice, a missing mouse or the link's problems go to standard error, and
 * the exit status follows the same checks in that order.
 */
#include "DevicesCommand.h"

#include "ConsoleTexts.h"
#include "InjectOption.h"
#include "core/device/DeviceProblems.h"
#include "core/device/Discovery.h"
#include "platform/input/HostInputFactory.h"

#include <cstdio>
#include <ostream>

namespace z3::ctl {
namespace {

constexpr const char* kHeader = "path usage-page usage input-length feature-length";

// Builds e.g. "/dev/hidraw3 0xFF00 0x0001 8 0": usage page 0xFF00 and usage 1 padded to four hex
// digits, then the input and feature report lengths in decimal.
std::string describe(const HidCollectionEntry& entry)
{
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, " 0x%04X 0x%04X %u %u", entry.usagePage, entry.usage,
        entry.inputReportLength, entry.featureReportLength);
    return entry.path + numbers;
}

} // namespace

int runDevices(CtlContext& context, std::span<const std::string> args)
{
    const auto injection = parseInjectOption(args);
    if (!injection) {
        context.err << "usage: z3ctl devices " << kInjectUsage << "\n";
        return kExitUsage;
    }
    const auto transport = context.makeTransport();
    DeviceLink link;
    // Listing needs no hot-plug notifications.
    NoHotplugRegistration registrar;
    const DiscoveryResult result = discover(*transport, link, registrar);
    if (!result.matches.empty())
        context.out << kHeader << '\n';
    for (const HidCollectionEntry& entry : result.matches)
        context.out << describe(entry) << '\n';
    // Flushed before standard error is written, so the list comes first when both streams share a
    // terminal.
    context.out.flush();
    const InjectionChoice choice = describeHostInput(*injection, processSessionEnvironment());
    context.err << "host input: " << choice.describe() << '\n';
    if (const std::string notice = choice.noticeText(); !notice.empty())
        context.err << notice << '\n';
    if (result.matches.empty()) {
        context.err << noMouseText(context) << '\n';
        return kExitNoMouse;
    }
    const auto problems = linkProblems(link, kConsoleDeviceTexts);
    for (const std::string& problem : problems)
        context.err << problem << '\n';
    return problems.empty() ? kExitOk : kExitMouseUnusable;
}

} // namespace z3::ctl
