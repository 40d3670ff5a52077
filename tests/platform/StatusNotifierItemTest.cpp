// The tray icon as a StatusNotifier item, on a private bus with a stand-in
// watcher and a host's calls: its name and registration, what a host reads,
// and what the host's calls do, bad ones included.
#include "platform/tray/StatusNotifierItem.h"

#include "support/PrivateBus.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <gtest/gtest.h>
#include <vector>

namespace z3 {

// The tray host's watcher: records the items that register with it.
class FakeWatcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
public:
    // Names passed to RegisterStatusNotifierItem, in arrival order; repeated registrations are
    // kept.
    QStringList registered;
public Q_SLOTS:
    // Exported with ExportAllSlots, so a bus call to this method of the watcher interface lands
    // here.
    void RegisterStatusNotifierItem(const QString& service) { registered << service; }
};

namespace {

using Activation = TrayIcon::Activation;

// Pumps events in 20 ms slices for at most 5 s and returns the condition's last value.
template <typename Done> bool waitUntil(Done done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// An opaque icon of two square sizes and one that is not square.
QIcon fixtureIcon()
{
    QIcon icon;
    // The 16x8 picture is not square and must not reach the host; 0x123456 at full opacity gives
    // the bytes ff 12 34 56 checked below.
    for (const QSize size : {QSize(16, 16), QSize(32, 32), QSize(16, 8)}) {
        QPixmap pixmap(size);
        pixmap.fill(QColor(0x12, 0x34, 0x56));
        icon.addPixmap(pixmap);
    }
    return icon;
}

class StatusNotifierItemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!bus.start())
            GTEST_SKIP() << "no dbus-daemon";
        // Two connections in one process, the item's and a host's, so every call crosses the bus.
        app = bus.connect(QStringLiteral("sni-app"));
        host = bus.connect(QStringLiteral("sni-host"));
        ASSERT_TRUE(app.isConnected());
        ASSERT_TRUE(host.isConnected());
        // The callback records each activation with its point, in order, for the tests to compare.
        item = std::make_unique<StatusNotifierItem>(
            app, fixtureIcon(), [this](Activation activation, QPoint pos) {
                calls.push_back({activation, pos});
            });
    }
    void TearDown() override
    {
        // The item is destroyed while its connection is still open, before the named connections
        // are dropped.
        item.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("sni-app"));
        QDBusConnection::disconnectFromBus(QStringLiteral("sni-host"));
    }

    // The host's watcher appears (again) on the bus.
    void startWatcher()
    {
        // The object is in place before the watcher name appears, so a registration sent on its
        // appearance finds the slot.
        ASSERT_TRUE(host.registerObject(
            QStringLiteral("/StatusNotifierWatcher"), &watcher, QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(host.registerService(QLatin1String(StatusNotifierItem::kWatcherService)));
    }
    void stopWatcher()
    {
        host.unregisterService(QLatin1String(StatusNotifierItem::kWatcherService));
        host.unregisterObject(QStringLiteral("/StatusNotifierWatcher"));
    }
    // Asks the bus daemon through the host connection and waits for its answer.
    bool nameOnBus(const QString& name) { return host.interface()->isServiceRegistered(name).value(); }

    // A host's call on the item; the answer, an error or not.
    QDBusMessage callItem(const QString& interface, const QString& method, const QVariantList& args)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(
            item->serviceName(), QStringLiteral("/StatusNotifierItem"), interface, method);
        call.setArguments(args);
        // BlockWithGui keeps this thread's event loop running while it waits, which the item,
        // served on the same thread, needs in order to answer.
        return host.call(call, QDBus::BlockWithGui, 5000);
    }
    QVariant property(const QString& name)
    {
        const QDBusMessage answer = callItem(QStringLiteral("org.freedesktop.DBus.Properties"),
            QStringLiteral("Get"), {QStringLiteral("org.kde.StatusNotifierItem"), name});
        // An error or empty answer gives an invalid QVariant, which fails the comparison with any
        // expected value.
        if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty())
            return {};
        // Get answers with a variant wrapped in a QDBusVariant; this unwraps it.
        return answer.arguments().constFirst().value<QDBusVariant>().variant();
    }

    PrivateBus bus;
    // Unconnected until SetUp assigns the connections of the private bus.
    QDBusConnection app{QString()};
    QDBusConnection host{QString()};
    FakeWatcher watcher;
    std::unique_ptr<StatusNotifierItem> item;
    struct Call {
        Activation activation;
        QPoint pos;
    };
    std::vector<Call> calls;
};

TEST_F(StatusNotifierItemTest, ShownItTakesItsNameAndRegistersWithTheWatcher)
{
    startWatcher();
    item->show();
    ASSERT_TRUE(waitUntil([&] { return !watcher.registered.isEmpty(); }));
    // (The watcher's arrival may register it once more: hosts ignore that.)
    watcher.registered.removeDuplicates();
    // After removing repeats, the only name registered is the item's current one.
    EXPECT_EQ(watcher.registered, QStringList{item->serviceName()});
    // The expected name has the form org.kde.StatusNotifierItem-<pid>-<number>.
    const QRegularExpression form(
        QStringLiteral("^org\\.kde\\.StatusNotifierItem-%1-\\d+$").arg(QCoreApplication::applicationPid()));
    EXPECT_TRUE(form.match(item->serviceName()).hasMatch()) << item->serviceName().toStdString();
    EXPECT_TRUE(nameOnBus(item->serviceName()));
}

TEST_F(StatusNotifierItemTest, AWatcherThatAppearsOrRestartsLaterGetsTheItem)
{
    item->show();
    // The watcher comes after show, so the item has to notice its appearance to register.
    startWatcher(); // the tray host starts after the program
    ASSERT_TRUE(waitUntil([&] { return watcher.registered.size() == 1; }));
    stopWatcher(); // and restarts
    startWatcher();
    // The restarted watcher gets a second registration under the same name.
    ASSERT_TRUE(waitUntil([&] { return watcher.registered.size() == 2; }));
    EXPECT_EQ(watcher.registered[1], item->serviceName());

    // A hidden icon stays away from a new watcher; shown again, it
    // registers its new name only.
    const QString old = item->serviceName();
    item->hide();
    stopWatcher();
    startWatcher();
    item->show();
    // At least three, since the new watcher's arrival may bring a repeat registration.
    ASSERT_TRUE(waitUntil([&] { return watcher.registered.size() >= 3; }));
    for (const QString& name : watcher.registered.mid(2))
        EXPECT_EQ(name, item->serviceName());
    EXPECT_NE(item->serviceName(), old);
}

TEST_F(StatusNotifierItemTest, HiddenOrDestroyedItGivesItsNameUp)
{
    item->show();
    const QString first = item->serviceName();
    ASSERT_TRUE(nameOnBus(first));
    item->hide();
    EXPECT_FALSE(item->isShown());
    EXPECT_TRUE(item->serviceName().isEmpty());
    EXPECT_FALSE(nameOnBus(first));
    item->hide(); // hidden twice: nothing more

    item->show();
    const QString second = item->serviceName();
    EXPECT_NE(second, first) << "a host may still hold the old name";
    EXPECT_TRUE(nameOnBus(second));
    item.reset(); // the program ends
    EXPECT_FALSE(nameOnBus(second));
}

TEST_F(StatusNotifierItemTest, AHostReadsWhatItNeedsToDrawTheIcon)
{
    // Per the checks below, the first line becomes the tooltip's title and the rest its
    // description.
    item->setToolTip(QStringLiteral("Zerrat Z3\nplug the mouse in"));
    item->show();
    const struct {
        const char* name;
        QVariant value;
    } cases[] = {
        {"Category", QStringLiteral("ApplicationStatus")},
        {"Id", QStringLiteral("zerrat-z3")},
        {"Title", QStringLiteral("Zerrat Z3")},
        {"Status", QStringLiteral("Active")},
        {"ItemIsMenu", false},
        {"IconName", QString()},
    };
    // The expected IconName is empty: the icon is sent as pixmaps.
    for (const auto& c : cases)
        EXPECT_EQ(property(QLatin1String(c.name)), c.value) << c.name;
    EXPECT_EQ(
        property(QStringLiteral("Menu")).value<QDBusObjectPath>().path(), QStringLiteral("/NO_DBUSMENU"));

    sni::ToolTip tip;
    // The ToolTip property arrives as a marshalled structure; sni::ToolTip's stream operator reads
    // it back.
    qvariant_cast<QDBusArgument>(property(QStringLiteral("ToolTip"))) >> tip;
    EXPECT_EQ(tip.title, QStringLiteral("Zerrat Z3"));
    EXPECT_EQ(tip.description, QStringLiteral("plug the mouse in"));

    // Only square pictures, each pixel A, R, G, B in that byte order.
    sni::IconPixmapList pixmaps;
    qvariant_cast<QDBusArgument>(property(QStringLiteral("IconPixmap"))) >> pixmaps;
    // Two pixmaps: the 16x8 one of fixtureIcon is left out.
    ASSERT_EQ(pixmaps.size(), 2);
    for (const sni::IconPixmap& pixmap : pixmaps) {
        EXPECT_EQ(pixmap.width, pixmap.height);
        // Four bytes per pixel, so 16x16 takes 1024 bytes and 32x32 takes 4096.
        ASSERT_EQ(pixmap.argb.size(), pixmap.width * pixmap.height * 4);
        EXPECT_EQ(pixmap.argb.left(8), QByteArray::fromHex("ff123456ff123456"));
    }
    // The smaller size comes first.
    EXPECT_EQ(pixmaps[0].width, 16);
    EXPECT_EQ(pixmaps[1].width, 32);
}

TEST_F(StatusNotifierItemTest, TheHostsCallsBecomeClicksAndBadCallsAreRefused)
{
    const QString sni = QStringLiteral("org.kde.StatusNotifierItem");
    // The expected clamped points below come from the primary screen's geometry.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const struct {
        const char* method;
        QVariantList args;
        bool answered; // a reply, not an error
        std::vector<Activation> activations;
    } cases[] = {
        {"Activate", {10, 20}, true, {Activation::Click}},
        {"ContextMenu", {10, 20}, true, {Activation::Context}},
        {"SecondaryActivate", {10, 20}, true, {}},
        {"Scroll", {120, QStringLiteral("vertical")}, true, {}},
        {"ContextMenu", {QStringLiteral("10"), QStringLiteral("20")}, false, {}},
        {"ContextMenu", {10}, false, {}},
        {"Quit", {}, false, {}},
    };
    item->show();
    // Wrongly typed arguments, too few arguments and an unknown method are each answered with an
    // error and reach no callback.
    for (const auto& c : cases) {
        calls.clear();
        const QDBusMessage answer = callItem(sni, QLatin1String(c.method), c.args);
        EXPECT_EQ(answer.type() == QDBusMessage::ReplyMessage, c.answered) << c.method;
        // ASSERT rather than EXPECT, so the loop below never indexes past either vector.
        ASSERT_EQ(calls.size(), c.activations.size()) << c.method;
        for (size_t i = 0; i < calls.size(); ++i) {
            EXPECT_EQ(calls[i].activation, c.activations[i]) << c.method;
            EXPECT_EQ(calls[i].pos, QPoint(10, 20)) << c.method;
        }
    }

    // Two clicks at once are a double click; a third starts anew.
    calls.clear();
    // Three Activate calls in quick succession: the second pairs with the first as a double click,
    // the third is a new click.
    for (int i = 0; i < 3; ++i)
        callItem(sni, QStringLiteral("Activate"), {10, 20});
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1].activation, Activation::DoubleClick);
    EXPECT_EQ(calls[2].activation, Activation::Click);

    // A point off every screen is put on the nearest edge of the screen.
    const struct {
        int x, y;
        QPoint expected;
    } points[] = {
        {1 << 30, -(1 << 30), QPoint(screen.right(), screen.top())},
        {-5, screen.center().y(), QPoint(screen.left(), screen.center().y())},
    };
    // A point 2^30 to the right and above lands on the top-right corner; x = -5 lands on the left
    // edge with y kept.
    for (const auto& p : points) {
        calls.clear();
        callItem(sni, QStringLiteral("ContextMenu"), {p.x, p.y});
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].pos, p.expected) << p.x << "," << p.y;
    }

    // A hidden icon answers no calls at all.
    const QString name = item->serviceName();
    // Hiding gives the name up, so a call to the old name gets an error and no callback.
    item->hide();
    calls.clear();
    QDBusMessage call = QDBusMessage::createMethodCall(
        name, QStringLiteral("/StatusNotifierItem"), sni, QStringLiteral("Activate"));
    call << 10 << 20;
    EXPECT_EQ(host.call(call, QDBus::BlockWithGui, 5000).type(), QDBusMessage::ErrorMessage);
    EXPECT_TRUE(calls.empty());
}

} // namespace
} // namespace z3

#include "StatusNotifierItemTest.moc"
