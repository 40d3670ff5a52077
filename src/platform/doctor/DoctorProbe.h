#pragma once

#include "core/device/DeviceTexts.h"
#include "core/device/HidTransport.h"
#include "core/doctor/DoctorFacts.h"

#include <string>

namespace z3 {

// What the probes read from the process environment; passed in, so that a
// test or a script states the session it means.
struct DoctorEnvironment {
    SessionEnvironment session;
    std::string xdgConfigHome; // XDG_CONFIG_HOME
    std::string home;          // HOME
    std::string busAddress;    // DBUS_SESSION_BUS_ADDRESS
    std::string runtimeDir;    // XDG_RUNTIME_DIR
    static DoctorEnvironment ofProcess();
};

// Gathers the facts `z3ctl doctor` judges.
class DoctorProbe {
public:
    virtual ~DoctorProbe() = default;
    virtual DoctorFacts probe(const DoctorEnvironment& environment) = 0;
};

// The machine itself: the mouse through `transport`, /dev/uinput, the
// installed system files, the session bus, the X11 tray selection, the
// autostart entry and the program's single-instance lock. Nothing is
// written, and every probe ends within a few seconds whatever it meets.
class SystemDoctorProbe final : public DoctorProbe {
public:
    // `searchedPlaces` says where `transport` looks; `deviceTexts` words the
    // mouse's problems.
    SystemDoctorProbe(HidTransport& transport, std::string searchedPlaces, const DeviceTexts& deviceTexts);
    DoctorFacts probe(const DoctorEnvironment& environment) override;

private:
    HidTransport& m_transport;
    std::string m_searchedPlaces;
    const DeviceTexts& m_deviceTexts;
};

} // namespace z3
