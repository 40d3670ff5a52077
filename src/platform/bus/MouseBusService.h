#pragma once

#include "platform/bus/MouseBusObject.h"

#include <QDBusConnection>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

namespace z3::bus {

// The program on the session bus: /org/zerrat/Z3 exported and the name
// org.zerrat.Z3 owned, while the object lives. Without a session bus, or
// with the name owned by another process, the program runs without it
// (said once on standard error). UI thread.
class MouseBusService final {
public:
    // `beforeName` exports the program's other objects on the bus before
    // the name is owned, so no caller finds the name without them.
    explicit MouseBusService(MouseControl& control, std::function<void(QDBusConnection)> beforeName = {});
    ~MouseBusService();

    MouseBusService(const MouseBusService&) = delete;
    MouseBusService& operator=(const MouseBusService&) = delete;

    bool registered() const { return m_registered; }
    // The session bus, when there is one.
    std::optional<QDBusConnection> connection() const { return m_connection; }
    // The state now, as PropertiesChanged for what changed.
    void publish(const MouseState& state);

private:
    std::optional<QDBusConnection> m_connection;
    std::unique_ptr<MouseBusObject> m_object;
    bool m_registered = false;
};

} // namespace z3::bus
