// Owns the given well-known names on the session bus until it is ended: a
// stand-in for a tray host, a notification server or the program, for the
// scripts that check who is on the bus. Prints "owned" once it has them all.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bus_name_owner NAME...\n");
        return 2;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    for (int i = 1; i < argc; ++i) {
        if (!bus.registerService(QString::fromLocal8Bit(argv[i]))) {
            std::fprintf(stderr, "bus_name_owner: cannot own %s\n", argv[i]);
            return 1;
        }
    }
    std::printf("owned\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}
