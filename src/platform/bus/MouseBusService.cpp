/*
 * Puts the mouse object on the session bus in a fixed order: it registers the wire types, exports
 * the object, lets the caller export more, and then claims the name. A failure at any step stops
 * there with one line on standard error and leaves m_registered false. The destructor and publish
 * then do nothing.
 */
#include "platform/bus/MouseBusService.h"

#include "core/app/BusNames.h"

#include <QDBusConnectionInterface>
#include <cstdio>

namespace z3::bus {

MouseBusService::MouseBusService(MouseControl& control, std::function<void(QDBusConnection)> beforeName)
{
    registerWireTypes();
    m_object = std::make_unique<MouseBusObject>(control);
    // Without an address libdbus would launch a bus of its own for the X
    // display, one nobody else reaches.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")
        || !QDBusConnection::sessionBus().isConnected()) {
        // Reached when the address is empty, in which case the short-circuit means sessionBus() is
        // never asked, or when the bus refuses the connection.
        std::fprintf(stderr, "zerrat-z3: no session bus; z3ctl and the desktop cannot reach the program\n");
        return;
    }
    m_connection = QDBusConnection::sessionBus();
    if (!m_connection->registerObject(QLatin1String(kObjectPath), m_object.get(),
            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties)) {
        std::fprintf(stderr, "zerrat-z3: cannot export %s on the session bus\n", kObjectPath);
        return;
    }
    // Runs after the mouse object is exported and before the name is claimed, and gets the
    // connection by value.
    if (beforeName)
        beforeName(*m_connection);
    if (!m_connection->registerService(QLatin1String(kServiceName))) {
        std::fprintf(stderr, "zerrat-z3: the session bus name %s is taken: %s\n", kServiceName,
            qPrintable(m_connection->lastError().message()));
        // Takes the object back off the bus, so nothing stays exported under a name this process
        // does not own.
        m_connection->unregisterObject(QLatin1String(kObjectPath));
        return;
    }
    m_registered = true;
}

MouseBusService::~MouseBusService()
{
    if (!m_registered)
        return;
    m_connection->unregisterService(QLatin1String(kServiceName));
    m_connection->unregisterObject(QLatin1String(kObjectPath));
}

void MouseBusService::publish(const MouseState& state)
{
    // Without the name the state is not published at all, and nothing is kept to send later.
    if (m_registered)
        m_object->publish(state, *m_connection);
}

} // namespace z3::bus
