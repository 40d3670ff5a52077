#pragma once

#include "core/apprules/FocusedWindow.h"

#include <QDBusVirtualObject>
#include <QVariantList>
#include <functional>
#include <optional>
#include <string>

namespace z3 {

// One call of the focus callback, read from its arguments.
struct FocusActivation {
    std::optional<FocusedWindow> window; // nothing: no window has focus
};

// Reads Activated's arguments (s app id, s WM_CLASS class, s WM_CLASS
// instance, s title, pid): each text cut to FocusedWindow::kMaxTextBytes, the
// pid as any integer type, a whole non-negative double (what a script's
// number becomes) or a string of digits; a pid beyond 32 bits or negative
// reads as unknown (0). No identifier, no title and pid 0 mean nothing has
// focus. Nothing (with `error` set) for another number or type of argument.
std::optional<FocusActivation> readActivation(const QVariantList& arguments, std::string* error = nullptr);

// The object /org/zerrat/Z3/Focus, interface org.zerrat.Z3.Focus
// (org.zerrat.Z3.Focus.xml), through which a desktop shell's plug-in (the
// KWin script, the GNOME Shell extension) tells the focused window. Only
// calls from the connection `trusted` names (the shell's unique name on the
// bus) are taken: another program of the session cannot steer the profile.
// UI thread.
class FocusCallback final : public QDBusVirtualObject {
public:
    using Handler = std::function<void(const FocusActivation&)>;
    // The unique bus name whose calls are taken now ("" : none).
    using Trusted = std::function<QString()>;

    FocusCallback(Trusted trusted, Handler handler, QObject* parent = nullptr);

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    Trusted m_trusted;
    Handler m_handler;
};

} // namespace z3
