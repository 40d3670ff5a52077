/*
 * Checks on a private D-Bus that PowerEvents calls its callback once for each PrepareForSleep
 * signal, start and finish alike, sent by the owner of the login1 name, ignores the same signal
 * from any other connection, and with an unusable bus neither listens nor calls.
 */
#include "platform/power/PowerEvents.h"

#include "support/PrivateBus.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace z3 {
namespace {

void emitPrepareForSleep(QDBusConnection& bus, bool start)
{
    auto signal = QDBusMessage::createSignal(
        "/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PrepareForSleep");
    signal << start;
    bus.send(signal);
}

// The counter is taken by reference so the increments made while events are pumped show here; it
// pumps for at most 5000 ms.
bool waitFor(const int& counter, int expected)
{
    QElapsedTimer timer;
    timer.start();
    while (counter < expected && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return counter >= expected;
}

TEST(PowerEvents, EverySleepSignalOfLogindIsAnEvent)
{
    PrivateBus bus;
    if (!bus.start())
        GTEST_SKIP() << "no dbus-daemon";
    QDBusConnection listenerBus = bus.connect("power-listener");
    QDBusConnection logind = bus.connect("power-logind");
    // Only this connection owns the login1 name; the impostor sends the same signal under an
    // unrelated sender.
    ASSERT_TRUE(logind.registerService("org.freedesktop.login1"));
    QDBusConnection impostor = bus.connect("power-impostor");

    int events = 0;
    PowerEvents power(listenerBus, [&] { ++events; });
    ASSERT_TRUE(power.listening());

    emitPrepareForSleep(impostor, true); // not logind: ignored
    emitPrepareForSleep(logind, true);
    emitPrepareForSleep(logind, false);
    EXPECT_TRUE(waitFor(events, 2));
    // Pumping a while longer gives a wrongly accepted third signal time to arrive.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_EQ(events, 2);

    QDBusConnection::disconnectFromBus("power-listener");
    QDBusConnection::disconnectFromBus("power-logind");
    QDBusConnection::disconnectFromBus("power-impostor");
}

TEST(PowerEvents, NoBusMeansNoEventsAndNoError)
{
    QDBusConnection absent = QDBusConnection::connectToBus("unix:path=/nonexistent/bus", "power-absent");
    int events = 0;
    PowerEvents power(absent, [&] { ++events; });
    EXPECT_FALSE(power.listening());
    QCoreApplication::processEvents();
    EXPECT_EQ(events, 0);
    QDBusConnection::disconnectFromBus("power-absent");
}

} // namespace
} // namespace z3
