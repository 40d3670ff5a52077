/*
 * Chooses and builds the focus backend from the environment and the session bus. shellOnBus picks
 * KDE or GNOME only when XDG_CURRENT_DESKTOP names one and that shell's service is registered on a
 * session bus whose address is set. Otherwise the Qt platform name chooses between X11 and the
 * wlroots toplevel list, and an unsupported source comes last. focusBackendName walks the same
 * order but returns a name; for X11 and wlroots it builds a source and drops it at once, only to
 * learn whether one can connect. qtPlatformFromEnvironment supplies the platform string to
 * programs that have no Qt window.
 */
#include "platform/focus/FocusSources.h"

#include "core/apprules/DesktopShell.h"
#include "platform/focus/GnomeFocusSource.h"
#include "platform/focus/KWinFocusSource.h"
#include "platform/focus/WlrFocusSource.h"
#include "platform/focus/X11FocusSource.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <cstdlib>

namespace z3 {

namespace {

std::string environment(const char* name)
{
    // getenv gives null for an unset variable; turning that into "" lets every caller treat unset
    // and empty alike.
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The desktop's shell when it is on the session bus: KDE or GNOME by
// XDG_CURRENT_DESKTOP and its bus name owned; else Other.
DesktopShell shellOnBus()
{
    const DesktopShell shell = desktopShell(environment("XDG_CURRENT_DESKTOP"));
    // Only a bus whose address is set: libdbus would otherwise start one
    // of its own that no shell is on.
    if (shell == DesktopShell::Other || environment("DBUS_SESSION_BUS_ADDRESS").empty())
        return DesktopShell::Other;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return DesktopShell::Other;
    // Only Kde and Gnome get here, because Other has already returned, so this picks one of the
    // two shell service names.
    const char* service = shell == DesktopShell::Kde ? KWinFocusSource::kService : GnomeFocusSource::kService;
    const QDBusReply<bool> owned = bus.interface()->isServiceRegistered(QLatin1String(service));
    // A failed bus call gives an invalid reply, which counts as the name not being owned.
    return owned.isValid() && owned.value() ? shell : DesktopShell::Other;
}

} // namespace

std::string qtPlatformFromEnvironment()
{
    if (const std::string chosen = environment("QT_QPA_PLATFORM"); !chosen.empty())
        return chosen.substr(0, chosen.find_first_of(":;"));
    if (environment("XDG_SESSION_TYPE") == "wayland" && !environment("WAYLAND_DISPLAY").empty())
        return "wayland";
    return environment("DISPLAY").empty() ? std::string() : std::string("xcb");
}

std::unique_ptr<FocusSource> createFocusSource(std::string_view qtPlatform, const FocusSourceOptions& options)
{
    switch (shellOnBus()) {
    case DesktopShell::Kde:
        if (auto kwin = KWinFocusSource::create(
                QDBusConnection::sessionBus(), QString::fromStdString(options.kwinScript)))
            return kwin;
        // A KDE session whose script file is missing falls through to the Qt platform checks
        // instead of ending as unsupported. GNOME, by contrast, returns its source whatever
        // happens.
        break;
    case DesktopShell::Gnome:
        return GnomeFocusSource::create(QDBusConnection::sessionBus(), options.gnomeExtensionSilent);
    case DesktopShell::Other:
        break;
    }
    if (qtPlatform == "xcb") {
        if (auto x11 = X11FocusSource::create())
            return x11;
    } else if (qtPlatform.starts_with("wayland")) {
        if (auto wlr = WlrFocusSource::create())
            return wlr;
    }
    return std::make_unique<UnsupportedFocusSource>();
}

std::string focusBackendName(std::string_view qtPlatform)
{
    switch (shellOnBus()) {
    case DesktopShell::Kde:
        return "kwin";
    case DesktopShell::Gnome:
        return "gnome";
    case DesktopShell::Other:
        break;
    }
    // These connect and let go again: nothing is left behind.
    if (qtPlatform == "xcb") {
        if (X11FocusSource::create())
            return "x11";
    } else if (qtPlatform.starts_with("wayland")) {
        if (WlrFocusSource::create())
            return "wlroots";
    }
    return "unsupported";
}

} // namespace z3
