/*
 * Provides the shared pieces the popup tests build on: helpers that read colours of the
 * flat-colour test skin, find or count top-level windows by title, and send synthetic mouse
 * events, plus the PopupTest fixture. The fixture shows a 400 x 300 main window and sets six
 * button codes when it is built. plugIn then loads the test skin's layouts and warning layout,
 * wraps the fixture's members in a MainWindowContext and gets from createFunctionMenu the port
 * that tests call. The destructor drops the port first, then flushes deferred deletions, so
 * objects scheduled for deletion during the test are destroyed before the fixture ends.
 */
#include "PopupFixture.h"

#include "core/app/ProgramUi.h"
#include "core/ini/ProfileFile.h"
#include "core/skin/SkinLoader.h"
#include "core/skin/SkinRowReader.h"
#include "platform/posix/PosixFileSystem.h"
#include "ui/popups/FunctionMenu.h"

#include <QApplication>
#include <QMouseEvent>
#include <cstdlib>

namespace z3::test {
namespace {

void sendMouse(
    QWidget& widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    // The global position comes from the widget's own mapping, so handlers that read local or
    // global coordinates see the same point. sendEvent delivers the event at once, so its effect
    // is visible when the helper returns.
    QMouseEvent event(type, QPointF(at), widget.mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

} // namespace

QString testSkinDirectory()
{
    // Z3_APP_DIR is a build-time macro, and literal concatenation joins it to the relative path,
    // which points to a sibling of that directory.
    return QStringLiteral(Z3_APP_DIR "/../test-skin");
}

QColor testSkinColour(std::string_view picture)
{
    PosixFileSystem files;
    // The picture name is the key in the COLORS section, and its value goes to QColor as text; a
    // value QColor cannot parse gives an invalid colour.
    const auto colours = ProfileFile::load(files, testSkinDirectory().toStdString() + "/colors.ini");
    return QColor(QString::fromStdString(colours.read("COLORS", std::string(picture), 16)));
}

bool looksLike(QRgb pixel, const QColor& colour)
{
    // Sums the absolute red, green and blue differences and ignores alpha. For example, pixel
    // (250, 3, 4) against (255, 0, 0) gives 5 + 3 + 4 = 12 and still matches, while one more unit
    // of difference fails.
    return std::abs(qRed(pixel) - colour.red()) + std::abs(qGreen(pixel) - colour.green())
        + std::abs(qBlue(pixel) - colour.blue())
        <= 12;
}

QWidget* visibleWindow(const QString& title)
{
    // Returns the first match in topLevelWidgets order, and hidden windows never match.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->windowTitle() == title)
            return widget;
    }
    return nullptr;
}

int windowsTitled(const QString& title)
{
    // Flushing DeferredDelete first destroys windows already passed to deleteLater, so they are
    // not counted. Hidden windows that still exist are counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += widget->windowTitle() == title ? 1 : 0;
    return count;
}

void moveTo(QWidget& widget, QPoint at)
{
    sendMouse(widget, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
}

void pressAt(QWidget& widget, QPoint at)
{
    sendMouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
}

void releaseAt(QWidget& widget, QPoint at)
{
    // The release reports LeftButton as the button that changed, and no buttons still held.
    sendMouse(widget, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

void clickAt(QWidget& widget, QPoint at)
{
    // The move comes first so that any hover state is set before the press, as it would be with a
    // real pointer.
    moveTo(widget, at);
    pressAt(widget, at);
    releaseAt(widget, at);
}

PopupTest::PopupTest()
{
    m_window.setWindowTitle(QStringLiteral("Zerrat Z3游戏鼠标"));
    m_window.resize(400, 300);
    m_window.show();
    // Only six codes are given; any further entries in the array would be zero.
    setCodes({1, 2, 3, 4, 5, 6});
}

PopupTest::~PopupTest()
{
    // The port is reset explicitly before the flush, so deletions it posts while being destroyed
    // are run here and not left for a later test.
    m_port.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void PopupTest::plugIn(const QString& skinsDirectory)
{
    SilentProgramUi sink;
    PosixFileSystem files;
    SkinRowReader reader(files, sink);
    // Layouts always come from the test skin, whatever skinsDirectory is. The argument only sets
    // the paths and the context's directories.
    SkinLoader loader(reader, testSkinDirectory().toStdString());
    EXPECT_TRUE(loader.loadLayouts(m_layouts));
    EXPECT_TRUE(loader.loadWarningLayout(m_layouts.warning));
    m_paths = AppPaths(skinsDirectory.toStdString());
    // The context holds the fixture's members, so it must not outlive them. The first callback
    // counts repaints in m_repaints, and the other two do nothing.
    m_context = std::make_unique<MainWindowContext>(
        MainWindowContext{m_window, m_layouts, skinsDirectory, skinsDirectory, m_files, m_paths, m_model,
            m_macros, m_dialogs, m_messages, [this] { ++m_repaints; }, [] {}, [] {}});
    // A second plugIn replaces the port, so tests reset m_port before calling it again.
    m_port = createFunctionMenu(*m_context);
}

void PopupTest::setCodes(std::array<int32_t, kButtonCount> codes)
{
    // buttonFunctionCode is indexed from 1 to kButtonCount, while the array starts at 0.
    for (int b = 1; b <= kButtonCount; ++b)
        m_model.buttonFunctionCode[b] = codes[static_cast<size_t>(b - 1)];
}

std::array<int32_t, kButtonCount> PopupTest::codes() const
{
    std::array<int32_t, kButtonCount> result{};
    for (int b = 1; b <= kButtonCount; ++b)
        result[static_cast<size_t>(b - 1)] = m_model.buttonFunctionCode[b];
    return result;
}

void PopupTest::addMacros(int count, const std::u16string& namePrefix)
{
    m_macros.modify([&](MacroStoreData& data) {
        for (int i = 0; i < count; ++i)
            data.createMacro(namePrefix + static_cast<char16_t>(u'A' + i));
    });
}

} // namespace z3::test
