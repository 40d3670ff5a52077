/*
 * Runs device discovery once for the doctor and sorts what it finds. Opens refused for permission
 * go into denied, one line per node. The link's other problems are asked for only when there are
 * no refusals. With no match, only searchedPlaces is filled in.
 */
#include "platform/doctor/MouseProbe.h"

#include "core/device/DeviceLink.h"
#include "core/device/DeviceProblems.h"
#include "core/device/Discovery.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace z3 {
namespace {

bool refused(DeviceLink::HandleState state, int error)
{
    // Only a failed open with EACCES or EPERM counts; other errors are left to linkProblems.
    return state == DeviceLink::HandleState::OpenFailed && (error == EACCES || error == EPERM);
}

} // namespace

DoctorFacts::Mouse probeMouse(HidTransport& transport, std::string searchedPlaces, const DeviceTexts& texts)
{
    DoctorFacts::Mouse mouse;
    mouse.searchedPlaces = std::move(searchedPlaces);
    DeviceLink link;
    NoHotplugRegistration registrar;
    const DiscoveryResult result = discover(transport, link, registrar);
    mouse.found = !result.matches.empty();
    if (!mouse.found)
        return mouse;
    // The path is read from the link that discovery filled in.
    mouse.path = link.devicePath();
    const auto addRefused = [&](DeviceLink::HandleState state, int error, const HidCollectionEntry& entry) {
        if (!refused(state, error))
            return;
        // Both collections may sit on one node: name it once.
        std::string text = entry.path + ": " + std::strerror(error);
        if (std::find(mouse.denied.begin(), mouse.denied.end(), text) == mouse.denied.end())
            mouse.denied.push_back(std::move(text));
    };
    addRefused(link.readState(), link.readOpenError(), link.readCapabilities());
    addRefused(link.writeState(), link.writeOpenError(), link.writeCapabilities());
    // A refusal is fixed first; its text would repeat in the problems.
    if (mouse.denied.empty())
        mouse.problems = linkProblems(link, texts);
    return mouse;
}

} // namespace z3
