#pragma once

#include "core/app/BusNames.h"
#include "core/host/InjectionChoice.h"

#include <string>
#include <string_view>
#include <vector>

namespace z3 {

// What `z3ctl doctor` found out about this machine and session. The probe
// fills it in; diagnose() (Diagnosis.h) judges it.
struct DoctorFacts {
    struct Mouse {
        bool found = false;         // a HID device with the mouse's ids
        std::string path;           // the interface discovery settled on
        std::string searchedPlaces; // where discovery looked
        // Collections the system refused to open (EACCES, EPERM): "path: error".
        std::vector<std::string> denied;
        // Every other reason a collection cannot be used, worded for the user.
        std::vector<std::string> problems;
    };

    enum class Uinput { Writable, Missing, NotWritable };

    // Installed copies of the project's udev rules and modules-load entry;
    // each empty when none was found.
    struct SystemFiles {
        std::string mouseRule;
        std::string uinputRule;
        std::string modulesLoad;
    };

    struct Bus {
        bool connected = false;
        std::string error;          // why there is no session bus
        bool trayWatcher = false;   // org.kde.StatusNotifierWatcher has an owner
        bool notifications = false; // org.freedesktop.Notifications has an owner
        bool program = false;       // the program's own name has an owner
    };

    // The X11 system tray (XEmbed): its manager selection has an owner.
    struct X11Tray {
        bool checked = false; // an X display answered
        bool owned = false;
        std::string selection; // "_NET_SYSTEM_TRAY_S0"
    };

    Mouse mouse;
    Uinput uinput = Uinput::Missing;
    std::string uinputError; // why /dev/uinput is not writable
    SystemFiles systemFiles;
    SessionEnvironment session;
    InjectionChoice hostInput; // what the listener would choose, in auto mode
    Bus bus;
    X11Tray x11Tray;
    std::string autostartFile; // empty when neither XDG_CONFIG_HOME nor HOME is known
    bool autostartOn = false;
    bool instanceLockHeld = false; // a running copy holds the single-instance lock
    // The focus backend of the application profiles: the running program's,
    // else the one it would choose here ("unsupported": none). Empty: not
    // looked at.
    std::string focusBackend;
};

// The project's system files as installed, and the folders udev and
// systemd read them from (the first ones are where an administrator
// installs by hand).
inline constexpr std::string_view kMouseRuleFile = "70-zerrat-z3.rules";
inline constexpr std::string_view kUinputRuleFile = "70-zerrat-z3-uinput.rules";
inline constexpr std::string_view kModulesLoadFile = "zerrat-z3.conf";
inline constexpr std::string_view kUdevRuleFolders[] = {"/etc/udev/rules.d", "/run/udev/rules.d",
    "/usr/lib/udev/rules.d", "/lib/udev/rules.d", "/usr/local/lib/udev/rules.d"};
inline constexpr std::string_view kModulesLoadFolders[] = {"/etc/modules-load.d", "/run/modules-load.d",
    "/usr/lib/modules-load.d", "/lib/modules-load.d", "/usr/local/lib/modules-load.d"};

// The session bus names the checks look at.
inline constexpr std::string_view kTrayWatcherName = "org.kde.StatusNotifierWatcher";
inline constexpr std::string_view kNotificationsName = "org.freedesktop.Notifications";
inline constexpr std::string_view kProgramBusName = bus::kServiceName;

} // namespace z3
