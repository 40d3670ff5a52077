// The left-button warning as a modal window: its shape and place, its
// answers, the keys it ignores, and the hover it carries to the next one.
#include "PopupFixture.h"
#include "core/skin/SkinFiles.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

namespace z3::test {
namespace {

// Test skin layout: first button (20, 90, 100, 40), second (180, 90, 100,
// 40), message (20, 20, 260, 50); the mask's light 10 x 10 square at the
// top left is a hole.
const QPoint kFirst(60, 110);
// kFirst, kSecond and kMessage lie inside the first button, the second button and the message, in
// the dialog's own pixels.
const QPoint kSecond(230, 110);
const QPoint kMessage(100, 40);

// Only a KeyPress is sent, with no release, and it is delivered synchronously.
void key(QWidget& widget, int code)
{
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &press);
}

class WarningDialogTest : public PopupTest {
protected:
    // Each test starts with the popups plugged into the unmodified test skin.
    void SetUp() override { plugIn(testSkinDirectory()); }

    // Runs the warning; `drive` acts on it once it is shown. A dialog that
    // `drive` does not end is ended after a while as a failure.
    bool runWarning(QPoint anchor, std::function<void(QDialog&)> drive)
    {
        bool driven = false;
        // confirmLeftButtonWarning blocks in the dialog's own event loop, so this zero-delay timer
        // fires while the warning is up. If no modal widget is active, driven stays false.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            driven = true;
            drive(*dialog);
        });
        // If the dialog is still open after three seconds, it is ended with code 2 and a failure
        // is recorded, so a drive that never answers cannot hang the test. The timer is local, so
        // it cannot fire into a later run.
        QTimer rescue;
        rescue.setSingleShot(true);
        QObject::connect(&rescue, &QTimer::timeout, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ADD_FAILURE() << "the warning was still open";
                dialog->done(2);
            }
        });
        rescue.start(3000);
        // Returns only when the dialog ends, and its answer is the value the tests check.
        const bool result = m_port->confirmLeftButtonWarning(regionAbove(anchor));
        EXPECT_TRUE(driven) << "no modal warning was shown";
        return result;
    }
};

TEST_F(WarningDialogTest, ShapedByItsMaskAtTheAnchor)
{
    // With anchor (150, 220), regionAbove gives (150, 186, 156, 34), and the dialog opens at the
    // anchor itself, just below that region.
    runWarning({150, 220}, [](QDialog& dialog) {
        EXPECT_EQ(dialog.pos(), QPoint(150, 220));
        EXPECT_EQ(dialog.size(), QSize(300, 150));
        EXPECT_TRUE(dialog.isModal());
        EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
        // The mask's 10 x 10 hole excludes (0, 0) and (9, 9), while (10, 0) is just outside the
        // hole.
        EXPECT_FALSE(dialog.mask().contains(QPoint(0, 0)));
        EXPECT_FALSE(dialog.mask().contains(QPoint(9, 9)));
        EXPECT_TRUE(dialog.mask().contains(QPoint(10, 0)));
        EXPECT_TRUE(dialog.mask().contains(QPoint(299, 149)));
        dialog.done(1);
    });
}

TEST_F(WarningDialogTest, AtTheScreenCornerItOpensAboveItsButtonInsideTheScreen)
{
    // Under a button at the bottom-right corner (its region 34 high), the
    // 300 x 150 warning moves left and flips above the button.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Only 100 px remain to the right for a 300-wide dialog, and only 5 px remain below. On a 1920
    // x 1080 screen the corner is (1819, 1075), and the expected position is (1920 - 300, 1075 -
    // 34 - 150) = (1620, 891).
    const QPoint corner(screen.right() - 100, screen.bottom() + 1 - 5);
    runWarning(corner, [&](QDialog& dialog) {
        EXPECT_EQ(dialog.pos(), QPoint(screen.right() + 1 - 300, corner.y() - 34 - 150));
        EXPECT_TRUE(screen.contains(dialog.frameGeometry()));
        dialog.done(1);
    });
}

// Every case reruns the warning on the same port. The final count of 0 shows that each dialog was
// deleted, not just hidden.
TEST_F(WarningDialogTest, TheFirstButtonGoesOnTheSecondAndEscapeCancelEnterOnlyAnswersForAFocusedButton)
{
    const struct {
        const char* name;
        std::function<void(QDialog&)> drive;
        bool result;
    } cases[] = {
        {"first button", [](QDialog& d) { clickAt(d, kFirst); }, true},
        {"second button", [](QDialog& d) { clickAt(d, kSecond); }, false},
        {"escape", [](QDialog& d) { key(d, Qt::Key_Escape); }, false},
        {"closed", [](QDialog& d) { d.close(); }, false},
        {"enter, then the first button",
            [](QDialog& d) {
                // With no button focused, Return and Enter give no answer and the dialog stays
                // open.
                key(d, Qt::Key_Return);
                key(d, Qt::Key_Enter);
                EXPECT_TRUE(d.isVisible());
                clickAt(d, kFirst);
            },
            true},
        {"Tab to the first button, Enter",
            [](QDialog& d) {
                key(d, Qt::Key_Tab);
                key(d, Qt::Key_Return);
            },
            true},
        {"Tab, Right to the second button, Space",
            [](QDialog& d) {
                key(d, Qt::Key_Tab);
                // Right moves the focus from the first button to the second, and Space presses it.
                key(d, Qt::Key_Right);
                key(d, Qt::Key_Space);
            },
            false},
        {"message and background, then escape",
            [](QDialog& d) {
                clickAt(d, kMessage);
                // (5, 140) lies outside the buttons and the message and below the mask's hole, so
                // the click lands on the background and gives no answer.
                clickAt(d, {5, 140});
                EXPECT_TRUE(d.isVisible());
                key(d, Qt::Key_Escape);
            },
            false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(runWarning({100, 100}, c.drive), c.result) << c.name;
    EXPECT_EQ(windowsTitled(QStringLiteral("WarningDlg")), 0);
}

TEST_F(WarningDialogTest, TheHoveredButtonCarriesOverToTheNextWarning)
{
    const QColor normal = testSkinColour(skin_files::kWarningNormal);
    const QColor over = testSkinColour(skin_files::kWarningOver);
    // These sample points sit 2 px inside each button's top-left corner, away from the button
    // text, so they read the button picture.
    const QPoint firstCorner(22, 92);
    const QPoint secondCorner(182, 92);
    runWarning({100, 100}, [&](QDialog& d) {
        const QImage before = d.grab().toImage();
        EXPECT_TRUE(looksLike(before.pixel(firstCorner), normal));
        EXPECT_TRUE(looksLike(before.pixel(secondCorner), normal));
        moveTo(d, kSecond);
        EXPECT_TRUE(looksLike(d.grab().toImage().pixel(secondCorner), over));
        key(d, Qt::Key_Escape);
    });
    // The second button shows the over picture at once, although no pointer move has reached this
    // new dialog.
    runWarning({100, 100}, [&](QDialog& d) {
        const QImage carried = d.grab().toImage();
        EXPECT_TRUE(looksLike(carried.pixel(secondCorner), over));
        EXPECT_TRUE(looksLike(carried.pixel(firstCorner), normal));
        // Moving onto the message, which is not a button, clears the hover.
        moveTo(d, kMessage);
        EXPECT_TRUE(looksLike(d.grab().toImage().pixel(secondCorner), normal));
        moveTo(d, kFirst);
        EXPECT_TRUE(looksLike(d.grab().toImage().pixel(firstCorner), over));
        // Texts are red whatever the hover.
        int red = 0;
        const QImage image = d.grab().toImage();
        // Scans the second button's rectangle, x 180 to 279 and y 90 to 129, and counts strongly
        // red pixels (red above 200, green below 60).
        for (int y = 90; y < 130; ++y)
            for (int x = 180; x < 280; ++x)
                red += qRed(image.pixel(x, y)) > 200 && qGreen(image.pixel(x, y)) < 60 ? 1 : 0;
        EXPECT_GT(red, 0);
        key(d, Qt::Key_Escape);
    });
}

TEST_F(WarningDialogTest, BrokenPicturesStillAskOrStepAside)
{
    // Copies every file of the test skin into the temporary directory, then deletes the named
    // pictures. QTemporaryDir removes the copy when it goes out of scope.
    const auto skinWithout = [](QTemporaryDir& dir, std::initializer_list<std::string_view> missing) {
        for (const QString& name : QDir(testSkinDirectory()).entryList(QDir::Files))
            QFile::copy(testSkinDirectory() + "/" + name, dir.path() + "/" + name);
        for (const auto name : missing)
            QFile::remove(
                dir.path() + "/" + QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
        return dir.path();
    };
    QTemporaryDir noMask;
    // The old port is dropped before plugIn builds a new one on the reduced skin.
    m_port.reset();
    plugIn(skinWithout(noMask, {skin_files::kWarningMask}));
    // Without its mask: a rectangle the size of its picture, still asking.
    EXPECT_FALSE(runWarning({0, 0}, [](QDialog& d) {
        EXPECT_EQ(d.size(), QSize(300, 150));
        EXPECT_TRUE(d.mask().isEmpty());
        clickAt(d, kSecond);
    }));

    QTemporaryDir noPictures;
    m_port.reset();
    plugIn(skinWithout(noPictures, {skin_files::kWarningNormal, skin_files::kWarningOver}));
    // Without the normal and over pictures, the dialog still paints something, and the first
    // button still answers true.
    EXPECT_TRUE(runWarning({0, 0}, [](QDialog& d) {
        EXPECT_FALSE(d.grab().toImage().isNull());
        clickAt(d, kFirst);
    }));

    // Nothing to show at all: the warning cannot run and the menu opens.
    QTemporaryDir nothing;
    m_port.reset();
    plugIn(skinWithout(nothing, {skin_files::kWarningMask, skin_files::kWarningNormal}));
    // Here no dialog appears at all, so the port is called directly; runWarning would report that
    // no modal window was shown.
    EXPECT_TRUE(m_port->confirmLeftButtonWarning(regionAbove({0, 0})));
}

} // namespace
} // namespace z3::test
