// The function menu and its advanced menu as windows: where they open, what
// they show for hover and press, what a click stores, and that nothing is
// left behind.
#include "PopupFixture.h"
#include "core/skin/SkinFiles.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <vector>

namespace z3::test {
namespace {

// Menus are found by window title: one title for the function menu, one for its advanced menu.
const QString kMenu = QStringLiteral("MainMenuDlg");
const QString kAdvanced = QStringLiteral("SubMenuDlg");

// Test skin: function menu 200 wide, rows of 28; advanced rows of 30.
constexpr int kRow = 28;
// Row height of the advanced menu in the test skin.
constexpr int kAdvancedRow = 30;

// Returns a point in the middle of a 1-based row. With rows of 28, row 3 gives y = 2*28 + 14 = 70,
// and x defaults to 4.
QPoint rowPoint(int row, int rowHeight = kRow, int x = 4)
{
    return {x, (row - 1) * rowHeight + rowHeight / 2};
}

class FunctionMenuTest : public PopupTest {
protected:
    // Each test plugs in the test skin before it opens any menu.
    void SetUp() override { plugIn(testSkinDirectory()); }

    // Opens the menu for a button with the region above the anchor. If no menu appears, the main
    // window is returned so the reference stays valid, while the EXPECT records the failure.
    QWidget& openMenu(int button, QPoint anchor = {100, 200})
    {
        m_port->openFunctionMenu(button, regionAbove(anchor));
        QWidget* menu = visibleWindow(kMenu);
        EXPECT_NE(menu, nullptr);
        return menu != nullptr ? *menu : m_window;
    }
};

TEST_F(FunctionMenuTest, OpensAtTheAnchorSizedByItsMaskAndOnlyOnce)
{
    QWidget& menu = openMenu(2, {120, 210});
    // The menu opens with its top-left at the anchor.
    EXPECT_EQ(menu.pos(), QPoint(120, 210));
    // Ten rows of 28 plus one line: 281 high and 200 wide, as the mask gives.
    EXPECT_EQ(menu.size(), QSize(200, 10 * kRow + 1));
    EXPECT_EQ(menu.parentWidget(), &m_window); // owned by the main window
    EXPECT_TRUE(menu.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(m_port->menuOpen());
    EXPECT_EQ(m_model.editedButtonSlot, 18);

    // Opening again moves the single menu window; no second one appears.
    m_port->openFunctionMenu(5, regionAbove({300, 40}));
    EXPECT_EQ(windowsTitled(kMenu), 1);
    EXPECT_EQ(visibleWindow(kMenu)->pos(), QPoint(300, 40));

    m_port->closeMenus();
    EXPECT_FALSE(m_port->menuOpen());
    EXPECT_EQ(windowsTitled(kMenu), 0);
    // Buttons 0 and 7 open no menu at all.
    for (int button : {0, 7}) {
        m_port->openFunctionMenu(button, regionAbove({0, 0}));
        EXPECT_FALSE(m_port->menuOpen()) << button;
    }
}

TEST_F(FunctionMenuTest, HoveredRowComesFromTheOverPictureAndPressedFromTheDown)
{
    const QColor normal = testSkinColour(skin_files::kMenu.normal);
    const QColor over = testSkinColour(skin_files::kMenu.over);
    const QColor down = testSkinColour(skin_files::kMenu.down);
    QWidget& menu = openMenu(2);
    // Each call grabs the menu anew, so the pixel shows the latest paint.
    const auto pixel = [&](int row) { return menu.grab().toImage().pixel(rowPoint(row)); };
    EXPECT_TRUE(looksLike(pixel(3), normal));
    // Hovering row 3 paints only that row from the over picture; its neighbours keep the normal
    // look.
    moveTo(menu, rowPoint(3, kRow, 100));
    EXPECT_TRUE(looksLike(pixel(3), over));
    EXPECT_TRUE(looksLike(pixel(2), normal));
    EXPECT_TRUE(looksLike(pixel(4), normal));
    // Pressing changes only the pressed row to the down picture.
    pressAt(menu, rowPoint(3, kRow, 100));
    EXPECT_TRUE(looksLike(pixel(3), down));
    EXPECT_TRUE(looksLike(pixel(2), normal));
    // The line below the last row keeps the normal look and hovers nothing.
    moveTo(menu, {100, 10 * kRow});
    EXPECT_TRUE(looksLike(menu.grab().toImage().pixel(4, 10 * kRow), normal));
    EXPECT_TRUE(looksLike(pixel(3), normal));
}

TEST_F(FunctionMenuTest, LabelsAreRedOnTheHoveredRowAndWhiteElsewhere)
{
    QWidget& menu = openMenu(2);
    moveTo(menu, rowPoint(5, kRow, 100));
    const QImage image = menu.grab().toImage();
    // Counts matching pixels across the row's full 28-line band and the menu's full width.
    const auto count = [&](int row, auto test) {
        int found = 0;
        for (int y = (row - 1) * kRow; y < row * kRow; ++y)
            for (int x = 0; x < image.width(); ++x)
                found += test(image.pixel(x, y)) ? 1 : 0;
        return found;
    };
    // The thresholds leave room for anti-aliased label edges: red needs strong red and little
    // green or blue, white needs all three high.
    const auto red = [](QRgb p) { return qRed(p) > 200 && qGreen(p) < 40 && qBlue(p) < 40; };
    const auto white = [](QRgb p) { return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200; };
    EXPECT_GT(count(5, red), 0);
    EXPECT_EQ(count(5, white), 0);
    EXPECT_GT(count(4, white), 0);
    EXPECT_EQ(count(4, red), 0);
}

TEST_F(FunctionMenuTest, AClickOnAFunctionRowStoresItClosesTheMenuAndRepaints)
{
    setCodes({1, 2, 3, 4, 5, 6});
    clickAt(openMenu(2), rowPoint(3));
    // Clicking row 3 in button 2's menu stores 3 in the second code slot, closes the menu and asks
    // for exactly one repaint.
    EXPECT_EQ(codes(), (std::array<int32_t, 6>{1, 3, 3, 4, 5, 6}));
    EXPECT_FALSE(m_port->menuOpen());
    EXPECT_EQ(windowsTitled(kMenu), 0);
    EXPECT_EQ(m_repaints, 1);

    // The only left button gives the left click to the next button.
    clickAt(openMenu(1), rowPoint(4));
    // Row 4 in button 1's menu stores 4 in the first slot, and the first slot's old code 1 moves
    // to the second slot.
    EXPECT_EQ(codes(), (std::array<int32_t, 6>{4, 1, 3, 4, 5, 6}));
}

// Keys the main window passes on (a menu that cannot take the keyboard)
// choose as the menu's own keys do; with no menu open they do nothing.
TEST_F(FunctionMenuTest, KeysPassedOnByTheMainWindowChooseARow)
{
    setCodes({1, 2, 3, 4, 5, 6});
    openMenu(2);
    // With no row highlighted at first, three Down presses reach row 3, and Return chooses it. The
    // result matches the click on row 3 above.
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return})
        m_port->menuKeyPressed(key);
    EXPECT_EQ(codes(), (std::array<int32_t, 6>{1, 3, 3, 4, 5, 6}));
    EXPECT_FALSE(m_port->menuOpen());
    EXPECT_EQ(m_repaints, 1);

    // With no menu open, Return stores nothing and causes no repaint.
    m_port->menuKeyPressed(Qt::Key_Return);
    EXPECT_EQ(codes(), (std::array<int32_t, 6>{1, 3, 3, 4, 5, 6}));
    EXPECT_EQ(m_repaints, 1);
}

TEST_F(FunctionMenuTest, ReleasesOffTheFunctionRowsLeaveTheMenuOpen)
{
    setCodes({1, 33, 33, 33, 33, 33});
    QWidget& menu = openMenu(2);
    // Release points: row 8, the spare line below the last row, right of the 200-wide menu, and
    // left of it. None stores a code or closes the menu.
    for (const QPoint at : {rowPoint(8), QPoint(100, 10 * kRow), QPoint(250, 10), QPoint(-5, 40)}) {
        // Each try first hovers and presses row 2 again, so every release follows a fresh press.
        moveTo(menu, rowPoint(2));
        pressAt(menu, rowPoint(2));
        releaseAt(menu, at);
        EXPECT_TRUE(m_port->menuOpen()) << at.x() << "," << at.y();
    }
    EXPECT_EQ(codes(), (std::array<int32_t, 6>{1, 33, 33, 33, 33, 33}));
    EXPECT_EQ(m_repaints, 0);
}

TEST_F(FunctionMenuTest, AClosedMenuAwaitingDeletionNoLongerActs)
{
    setCodes({1, 33, 33, 33, 33, 33});
    // QPointer lets the test check that the old windows still exist, not yet deleted, before
    // clicking them.
    QPointer<QWidget> old = &openMenu(2);
    // Hovering row 8 opens its advanced menu, which becomes the old advanced window.
    moveTo(*old, rowPoint(8));
    QPointer<QWidget> oldAdvanced = visibleWindow(kAdvanced);
    ASSERT_TRUE(oldAdvanced);
    m_port->openFunctionMenu(5, regionAbove({300, 40})); // the old windows wait for deletion
    QWidget& menu = *visibleWindow(kMenu);
    // Hovering row 10 of the new menu opens that category's advanced menu.
    moveTo(menu, rowPoint(10));
    ASSERT_TRUE(old);
    ASSERT_TRUE(oldAdvanced);
    // Clicks on the closed windows awaiting deletion store nothing and do not close the new menu.
    clickAt(*old, rowPoint(3));
    clickAt(*oldAdvanced, rowPoint(2, kAdvancedRow));
    EXPECT_EQ(codes(), (std::array<int32_t, 6>{1, 33, 33, 33, 33, 33}));
    EXPECT_TRUE(m_port->menuOpen());
    EXPECT_EQ(visibleWindow(kAdvanced)->pos(), QPoint(300 + 200, 40)); // category 10's, untouched
}

TEST_F(FunctionMenuTest, ACategoryRowOpensItsAdvancedMenuBesideIt)
{
    setCodes({2, 1, 3, 4, 5, 6});
    QWidget& menu = openMenu(2, {100, 200});
    moveTo(menu, rowPoint(8));
    QWidget* advanced = visibleWindow(kAdvanced);
    ASSERT_NE(advanced, nullptr);
    // The advanced menu opens at the function menu's right edge, x = 100 + 200 = 300.
    EXPECT_EQ(advanced->pos(), QPoint(100 + 200, 200 + 2 * kRow)); // bottom in line with row 8
    // Row 8's category has six entries: 6*30 + 1 = 181 high.
    EXPECT_EQ(advanced->size(), QSize(200, 6 * kAdvancedRow + 1));
    EXPECT_EQ(advanced->parentWidget(), &menu);

    const QColor over = testSkinColour(skin_files::kAdvancedMenu.over);
    const QColor down = testSkinColour(skin_files::kAdvancedMenu.down);
    moveTo(*advanced, rowPoint(3, kAdvancedRow, 100));
    EXPECT_TRUE(looksLike(advanced->grab().toImage().pixel(rowPoint(3, kAdvancedRow)), over));
    pressAt(*advanced, rowPoint(3, kAdvancedRow, 100));
    EXPECT_TRUE(looksLike(advanced->grab().toImage().pixel(rowPoint(3, kAdvancedRow)), down));
    releaseAt(*advanced, rowPoint(3, kAdvancedRow, 100));

    // Advanced row 3 stores 23 in the second slot, the old second code 1 moves to the third slot,
    // and both windows close.
    EXPECT_EQ(codes(), (std::array<int32_t, 6>{2, 23, 1, 4, 5, 6}));
    EXPECT_FALSE(m_port->menuOpen());
    EXPECT_EQ(windowsTitled(kMenu), 0);
    EXPECT_EQ(windowsTitled(kAdvanced), 0);
    EXPECT_EQ(m_repaints, 1);
}

TEST_F(FunctionMenuTest, TheAdvancedMenuFollowsTheHoveredRow)
{
    QWidget& menu = openMenu(2, {100, 200});
    moveTo(menu, rowPoint(7));
    ASSERT_NE(visibleWindow(kAdvanced), nullptr);
    // Row 7's advanced menu has eight entries (241 high) and opens one row above the function
    // menu's top.
    EXPECT_EQ(visibleWindow(kAdvanced)->pos(), QPoint(300, 200 - kRow));
    EXPECT_EQ(visibleWindow(kAdvanced)->height(), 8 * kAdvancedRow + 1);
    // Moving to row 10 moves the single advanced window instead of adding a second one.
    moveTo(menu, rowPoint(10));
    EXPECT_EQ(windowsTitled(kAdvanced), 1);
    EXPECT_EQ(visibleWindow(kAdvanced)->pos(), QPoint(300, 200));
    pressAt(menu, rowPoint(10));
    // Pressing row 10 keeps the advanced menu open.
    EXPECT_NE(visibleWindow(kAdvanced), nullptr); // a press keeps it
    releaseAt(menu, rowPoint(10));
    moveTo(menu, rowPoint(2));
    // Hovering row 2 closes the advanced menu.
    EXPECT_EQ(windowsTitled(kAdvanced), 0);
}

TEST_F(FunctionMenuTest, MenusAtTheScreenEdgesOpenInsideTheAvailableArea)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const int menuHeight = 10 * kRow + 1;
    // A window counts as inside only if its whole frame lies in the screen's available area.
    const auto inside = [&](const QWidget& w) { return screen.contains(w.frameGeometry()); };

    // A button at the right edge: the menu moves left just enough, and the
    // advanced menu opens on the menu's left side, still in line with row 8.
    QWidget& right = openMenu(2, {screen.right() - 60, 200});
    // The menu shifts left just enough that its right edge meets the area's right edge: x = right
    // + 1 - 200.
    EXPECT_EQ(right.pos(), QPoint(screen.right() + 1 - 200, 200));
    moveTo(right, rowPoint(8));
    QWidget* advanced = visibleWindow(kAdvanced);
    ASSERT_NE(advanced, nullptr);
    // There is no room on the right, so the advanced menu opens flush against the menu's left
    // edge.
    EXPECT_EQ(advanced->pos(), QPoint(right.x() - advanced->width(), 200 + 2 * kRow));
    EXPECT_TRUE(inside(*advanced));

    // A button at the bottom: the menu opens above it (its region is 34
    // high).
    const int buttonBottom = screen.bottom() + 1 - 10;
    // The menu's top sits 34 + 281 pixels above the button's bottom, so the menu ends at the top
    // of the button's region.
    EXPECT_EQ(openMenu(2, {100, buttonBottom}).pos(), QPoint(100, buttonBottom - 34 - menuHeight));

    // A menu that just fits below its button stays there; the taller
    // advanced menu of row 10 moves up to end at the area's bottom.
    QWidget& low = openMenu(2, {100, screen.bottom() + 1 - menuHeight});
    EXPECT_EQ(low.pos(), QPoint(100, screen.bottom() + 1 - menuHeight));
    moveTo(low, rowPoint(10));
    advanced = visibleWindow(kAdvanced);
    ASSERT_NE(advanced, nullptr);
    // Row 10's advanced menu is 10*30 + 1 = 301 high. It moves up so its last line is the area's
    // last line.
    EXPECT_EQ(advanced->pos(), QPoint(100 + 200, screen.bottom() + 1 - (10 * kAdvancedRow + 1)));
    EXPECT_TRUE(inside(*advanced));
}

TEST_F(FunctionMenuTest, TheMacroCategoryHasOneRowPerStoredMacro)
{
    QWidget& noMacros = openMenu(2);
    // With no macros stored, row 9 opens no advanced menu.
    moveTo(noMacros, rowPoint(9));
    EXPECT_EQ(windowsTitled(kAdvanced), 0);
    m_port->closeMenus();

    // Twelve macros with names of 19 characters: the full twelve rows.
    addMacros(12, u"MacroNameOf19Chars");
    QWidget& menu = openMenu(4, {100, 200});
    moveTo(menu, rowPoint(9));
    QWidget* advanced = visibleWindow(kAdvanced);
    ASSERT_NE(advanced, nullptr);
    // Twelve macros give twelve rows: 12*30 + 1 = 361 high.
    EXPECT_EQ(advanced->size(), QSize(200, 12 * kAdvancedRow + 1));
    // The advanced menu opens three rows above the menu's top: 200 - 3*28 = 116.
    EXPECT_EQ(advanced->pos(), QPoint(300, 200 - 3 * kRow));
    EXPECT_FALSE(advanced->grab().toImage().isNull());
    // A click on the last macro row stores code 52 for button 4.
    clickAt(*advanced, rowPoint(12, kAdvancedRow, 100));
    EXPECT_EQ(m_model.buttonFunctionCode[4], 52);
}

TEST_F(FunctionMenuTest, HidingOrClosingTheMainWindowLeavesNoMenu)
{
    // Both hiding and closing the main window must take away the menu and its advanced menu.
    for (const bool close : {false, true}) {
        m_window.show();
        QWidget& menu = openMenu(2);
        moveTo(menu, rowPoint(8));
        ASSERT_NE(visibleWindow(kAdvanced), nullptr);
        if (close)
            m_window.close();
        else
            m_window.hide();
        EXPECT_FALSE(m_port->menuOpen());
        EXPECT_EQ(windowsTitled(kMenu), 0);
        EXPECT_EQ(windowsTitled(kAdvanced), 0);
    }
    // The plug-in going away takes its windows along.
    m_window.show();
    openMenu(2);
    // Destroying the port removes its menu window as well.
    m_port.reset();
    EXPECT_EQ(windowsTitled(kMenu), 0);
}

// A copy of the test skin with one picture replaced.
class BrokenMenuSkin : public PopupTest {
protected:
    // A fresh copy each time; earlier copies stay until the test ends.
    QString skinWith(std::string_view picture, const QByteArray* bytes, const QImage* image)
    {
        // Each copy goes into a new temporary directory kept in m_dirs. So all copies remain until
        // the fixture is destroyed.
        const QString dir = m_dirs.emplace_back(std::make_unique<QTemporaryDir>())->path();
        for (const QString& name : QDir(testSkinDirectory()).entryList(QDir::Files))
            QFile::copy(testSkinDirectory() + "/" + name, dir + "/" + name);
        const QString path
            = dir + "/" + QString::fromUtf8(picture.data(), static_cast<qsizetype>(picture.size()));
        // The picture is removed first. With no image and no bytes, it simply stays missing.
        QFile::remove(path);
        // An image is saved in JPG format, while bytes are written exactly as given.
        if (image != nullptr)
            image->save(path, "JPG");
        else if (bytes != nullptr) {
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*bytes);
        }
        return dir;
    }

    std::vector<std::unique_ptr<QTemporaryDir>> m_dirs;
};

TEST_F(BrokenMenuSkin, BadMenuPicturesNeitherCrashNorGrowTheWindowNorStore)
{
    // A few header bytes followed by text, so reading the picture fails.
    const QByteArray corrupt("\xFF\xD8\xFF\xE0 not really a picture");
    const QByteArray empty;
    // Nine lines, fewer than the menu's ten rows.
    const QImage short9(200, 9, QImage::Format_RGB32);
    const QImage wide(450, 280, QImage::Format_RGB32);
    const QImage tall(200, 600, QImage::Format_RGB32);
    const struct {
        const char* name;
        std::string_view picture;
        const QByteArray* bytes;
        const QImage* image;
        QSize menu; // empty: no menu opens
    } cases[] = {
        {"mask missing", skin_files::kMenuMask, nullptr, nullptr, {}},
        {"mask corrupt", skin_files::kMenuMask, &corrupt, nullptr, {}},
        {"mask empty", skin_files::kMenuMask, &empty, nullptr, {}},
        {"mask under 10 lines", skin_files::kMenuMask, nullptr, &short9, {}},
        {"mask wider than 300", skin_files::kMenuMask, nullptr, &wide, {300, 281}},
        {"mask taller than 300", skin_files::kMenuMask, nullptr, &tall, {200, 300}},
        {"normal missing", skin_files::kMenu.normal, nullptr, nullptr, {200, 281}},
        {"normal corrupt", skin_files::kMenu.normal, &corrupt, nullptr, {200, 281}},
        {"over empty", skin_files::kMenu.over, &empty, nullptr, {200, 281}},
        {"down corrupt", skin_files::kMenu.down, &corrupt, nullptr, {200, 281}},
        {"advanced mask missing", skin_files::kAdvancedMenuMask, nullptr, nullptr, {200, 281}},
        {"advanced normal corrupt", skin_files::kAdvancedMenu.normal, &corrupt, nullptr, {200, 281}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous port is destroyed before the next skin is plugged in, so no window from an
        // earlier case remains.
        m_port.reset();
        plugIn(skinWith(c.picture, c.bytes, c.image));
        setCodes({1, 33, 33, 33, 33, 33});
        m_port->openFunctionMenu(2, regionAbove({50, 50}));
        QWidget* menu = visibleWindow(kMenu);
        // Cases with an empty size expect no menu window at all.
        if (c.menu.isEmpty()) {
            EXPECT_EQ(menu, nullptr);
            continue;
        }
        ASSERT_NE(menu, nullptr);
        // Per the table, a 450-wide mask gives a 300-wide menu and a 600-tall one a 300-high menu,
        // so the menu never grows past 300.
        EXPECT_EQ(menu->size(), c.menu);
        for (const int row : {3, 8, 9}) {
            // The row height is taken from the menu's own height: 281/10 = 28, 300/10 = 30.
            moveTo(*menu, rowPoint(row, menu->height() / 10));
            pressAt(*menu, rowPoint(row, menu->height() / 10));
            EXPECT_FALSE(menu->grab().toImage().isNull());
            // Any advanced menu that opens must stay within 300x400 and still paint.
            if (QWidget* advanced = visibleWindow(kAdvanced)) {
                EXPECT_LE(advanced->width(), 300);
                EXPECT_LE(advanced->height(), 400);
                EXPECT_FALSE(advanced->grab().toImage().isNull());
            }
        }
        // Releasing outside the menu's right edge must store nothing, whatever broke.
        releaseAt(*menu, {menu->width() + 20, 5});
        EXPECT_EQ(codes(), (std::array<int32_t, 6>{1, 33, 33, 33, 33, 33}));
        m_port->closeMenus();
    }
}

TEST_F(BrokenMenuSkin, AMissingNormalPictureLeavesReadableLabelsOnBlack)
{
    plugIn(skinWith(skin_files::kMenu.normal, nullptr, nullptr));
    m_port->openFunctionMenu(2, regionAbove({50, 50}));
    QWidget* menu = visibleWindow(kMenu);
    ASSERT_NE(menu, nullptr);
    const QImage image = menu->grab().toImage();
    // Without its normal picture, the menu background is black.
    EXPECT_EQ(image.pixel(2, 2), qRgb(0, 0, 0));
    int white = 0;
    // The top row's band must contain bright green-channel pixels, so its label is still readable
    // on black.
    for (int y = 0; y < kRow; ++y)
        for (int x = 0; x < image.width(); ++x)
            white += qGreen(image.pixel(x, y)) > 200 ? 1 : 0;
    EXPECT_GT(white, 0);
}

} // namespace
} // namespace z3::test
