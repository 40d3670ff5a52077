#pragma once

#include "platform/focus/ShellFocusSource.h"

#include <functional>
#include <memory>

namespace z3 {

// The focus on GNOME Shell: the program's Shell extension (installed under
// gnome-shell/extensions/<kExtensionUuid>) calls the program back on each
// focus change and when the program appears on the bus. The Shell loads
// the extension itself once the user has enabled it; when no call has come
// kExtensionGraceMs after the start, `silent` runs once (to tell the user
// how to enable it). UI thread.
class GnomeFocusSource final : public ShellFocusSource {
public:
    static constexpr char kService[] = "org.gnome.Shell";
    static constexpr char kExtensionUuid[] = "zerrat-z3-focus@zerrat.org";
    static constexpr int kExtensionGraceMs = 3000;

    static std::unique_ptr<GnomeFocusSource> create(QDBusConnection connection, std::function<void()> silent);

private:
    GnomeFocusSource(QDBusConnection connection);
};

} // namespace z3
