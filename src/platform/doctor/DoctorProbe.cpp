/*
 * Collects the doctor's facts from the running machine. ofProcess reads the environment once, and
 * probe passes those values to each host probe in turn: mouse, uinput, installed rule files, host
 * input, session bus, X11 tray, autostart entry and instance lock. Only the X11 tray check depends
 * on the kind of session.
 */
#include "platform/doctor/DoctorProbe.h"

#include "core/app/AutostartEntry.h"
#include "platform/doctor/BusProbe.h"
#include "platform/doctor/HostProbes.h"
#include "platform/doctor/MouseProbe.h"
#include "platform/doctor/X11TrayProbe.h"
#include "platform/input/HostInputFactory.h"

#include <cstdlib>
#include <sys/stat.h>

namespace z3 {
namespace {

std::string environmentValue(const char* name)
{
    const char* value = std::getenv(name);
    // An unset variable reads as empty, so the probes cannot tell an unset variable from an empty
    // one.
    return value != nullptr ? value : "";
}

} // namespace

DoctorEnvironment DoctorEnvironment::ofProcess()
{
    // The brace order follows the struct's fields: session, XDG_CONFIG_HOME, HOME, the bus address
    // and XDG_RUNTIME_DIR.
    return {processSessionEnvironment(), environmentValue("XDG_CONFIG_HOME"), environmentValue("HOME"),
        environmentValue("DBUS_SESSION_BUS_ADDRESS"), environmentValue("XDG_RUNTIME_DIR")};
}

SystemDoctorProbe::SystemDoctorProbe(
    HidTransport& transport, std::string searchedPlaces, const DeviceTexts& deviceTexts)
    : m_transport(transport)
    , m_searchedPlaces(std::move(searchedPlaces))
    , m_deviceTexts(deviceTexts)
{ }

DoctorFacts SystemDoctorProbe::probe(const DoctorEnvironment& environment)
{
    DoctorFacts facts;
    facts.mouse = probeMouse(m_transport, m_searchedPlaces, m_deviceTexts);
    facts.uinput = probeUinput("/dev/uinput", facts.uinputError);
    // Each entry is a path or empty, found by searching the listed folders in order.
    facts.systemFiles = {findInstalledFile(kUdevRuleFolders, kMouseRuleFile),
        findInstalledFile(kUdevRuleFolders, kUinputRuleFile),
        findInstalledFile(kModulesLoadFolders, kModulesLoadFile)};
    facts.session = environment.session;
    // Described for automatic injection, whatever mode the program itself is set to.
    facts.hostInput = describeHostInput(InjectionMode::Auto, environment.session);
    facts.bus = probeSessionBus(environment.busAddress, environment.runtimeDir);
    // A Wayland session's icons go through the bus alone, whatever XWayland offers.
    if (!environment.session.wayland())
        facts.x11Tray = probeX11Tray(environment.session.display);
    facts.autostartFile = autostartFilePath(environment.xdgConfigHome, environment.home);
    struct stat info { };
    // The entry counts as on when anything exists at its path; its content is not read.
    facts.autostartOn = !facts.autostartFile.empty() && stat(facts.autostartFile.c_str(), &info) == 0;
    // Once one candidate is found held, the || skips reading the lock table for the rest.
    for (const std::string& lock : instanceLockCandidates(environment.runtimeDir, environment.home))
        facts.instanceLockHeld = facts.instanceLockHeld || lockHeldByAnyone(lock);
    return facts;
}

} // namespace z3
