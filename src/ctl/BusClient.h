#pragma once

#include "core/state/MouseState.h"
#include "core/state/OperationResult.h"

#include <QDBusConnection>
#include <memory>
#include <optional>
#include <string>

namespace z3::ctl {

// The running program, reached over the user's session bus with blocking
// calls (no event loop): the operations of org.zerrat.Z3.Mouse and its
// properties.
class BusClient {
public:
    // The client when the program owns org.zerrat.Z3 on the session bus,
    // else nothing (no bus, or the program is not running).
    static std::unique_ptr<BusClient> connectIfRunning();

    explicit BusClient(QDBusConnection connection);

    // Calls a method of the mouse interface, with a byte argument when
    // given. The program's errors come back as their status and text; a
    // call that gets no answer is Failed with the bus's reason.
    OperationResult call(const char* method, std::optional<uint8_t> argument = std::nullopt);
    // Fire and forget (ShowWindow): true when the call was sent.
    bool send(const char* method);
    // The connection, for the program's other interfaces.
    QDBusConnection connection() const { return m_connection; }
    // The properties now; nothing when the program does not answer.
    std::optional<MouseState> state();

private:
    QDBusConnection m_connection;
};

// The exit status of z3ctl for an operation's outcome.
int exitStatusOf(const OperationResult& result);

} // namespace z3::ctl
