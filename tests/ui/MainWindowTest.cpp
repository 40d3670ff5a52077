// The skinned main window on the offscreen platform with the flat-colour
// test skin: it calls each plug-in at its moment, works without them, asks
// its file dialogs for profile files in the program folder, and survives
// broken skins with a window that still paints, reacts and closes.
#include "ui/main/MainWindow.h"

#include "core/device/PromptBlinkThread.h"
#include "core/macro/MacroStore.h"
#include "core/skin/SkinLoader.h"
#include "core/skin/SkinRowReader.h"
#include "platform/posix/PosixFileSystem.h"
#include "platform/skin/SilentLayoutLoad.h"
#include "support/NullAdapters.h"
#include "support/TempDir.h"
#include "ui/main/WindowProgramUi.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

namespace z3 {
namespace {

namespace fs = std::filesystem;
const fs::path kTestSkin = fs::path(Z3_APP_DIR) / ".." / "test-skin";

using Calls = std::vector<std::string>;

struct Log {
    Calls calls;
    bool dialogs = false;  // the plug-ins and commands run a modal dialog
    bool menuOpen = false; // the fake function menu says it is open
};

// With `log.dialogs` set: a modal message box, answered by the user as soon
// as it shows.
void runDialog(const Log& log)
{
    if (!log.dialogs)
        return;
    QTimer::singleShot(0, [] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            dialog->close();
    });
    showFixedMessage(nullptr, "?");
}

class FakeFunctionMenu final : public FunctionMenuPort {
public:
    explicit FakeFunctionMenu(Log& log)
        : m_log(log)
    { }
    bool confirmLeftButtonWarning(QRect) override
    {
        m_log.calls.push_back("warning");
        runDialog(m_log);
        return true;
    }
    void openFunctionMenu(int button, QRect anchor) override
    {
        m_log.calls.push_back("menu " + std::to_string(button) + " under " + std::to_string(anchor.x()) + ","
            + std::to_string(anchor.y()) + " " + std::to_string(anchor.width()) + "x"
            + std::to_string(anchor.height()));
    }
    void closeMenus() override { m_log.calls.push_back("closeMenus"); }
    bool menuOpen() const override { return m_log.menuOpen; }
    void menuKeyPressed(int key) override
    {
        m_log.calls.push_back("menu key " + QKeySequence(key).toString().toStdString());
    }

private:
    Log& m_log;
};

class FakeTray final : public TrayPort {
public:
    explicit FakeTray(Log& log)
        : m_log(log)
    { }
    void hideToTray() override { m_log.calls.push_back("hideToTray"); }
    void removeTrayIcon() override { m_log.calls.push_back("removeTrayIcon"); }
    void showSystemMenu(QPoint) override { m_log.calls.push_back("systemMenu"); }

private:
    Log& m_log;
};

// The macro page's commands and the window's key and right-button calls,
// recorded in one log.
class FakeMacroPage final : public MacroPagePort, public MacroPageCommands {
public:
    explicit FakeMacroPage(Log& log)
        : m_log(log)
    { }
    MacroPageCommands& commands() override { return *this; }
    void createControls() override { m_log.calls.push_back("createControls"); }
    void destroyControls() override { m_log.calls.push_back("destroyControls"); }
    void refillMacroList() override { m_log.calls.push_back("refill"); }
    void pressButton(int32_t region) override
    {
        m_log.calls.push_back("button " + std::to_string(region));
        runDialog(m_log);
    }
    bool filterKey(QKeyEvent& event) override
    {
        m_log.calls.push_back("key " + std::to_string(event.key()));
        return true;
    }
    void rightButtonReleased(QPoint) override { m_log.calls.push_back("rightRelease"); }
    void stopRecording() override { m_log.calls.push_back("stopRecording"); }
    void abandonRecording() override { m_log.calls.push_back("abandonRecording"); }
    WindowViewState::Macro paintState() const override { return {}; }

private:
    Log& m_log;
};

class FakeFileChooser final : public FileChooser {
public:
    explicit FakeFileChooser(Log& log)
        : m_log(log)
    { }
    std::optional<std::string> chooseOpenFile(Kind kind, const std::string& folder) override
    {
        m_log.calls.push_back(std::string("open ") + (kind == Kind::Profile ? "ini " : "dat ") + folder);
        runDialog(m_log);
        return "/in.ini";
    }
    std::optional<std::string> chooseSaveFile(Kind kind, const std::string& folder) override
    {
        m_log.calls.push_back(std::string("save ") + (kind == Kind::Profile ? "ini " : "dat ") + folder);
        return std::nullopt;
    }

private:
    Log& m_log;
};

class RecordingCommands final : public MainCommands {
public:
    explicit RecordingCommands(Log& log)
        : m_log(log)
    { }
    void saveProfile() override
    {
        m_log.calls.push_back("save");
        runDialog(m_log); // a failed save tells the user
    }
    void storeLevelAndReloadApplied() override { m_log.calls.push_back("storeLevel"); }
    void apply() override { m_log.calls.push_back("apply"); }
    void selectProfile(int32_t n) override { m_log.calls.push_back("profile " + std::to_string(n)); }
    void importProfile(const std::string& path) override { m_log.calls.push_back("import " + path); }
    void exportProfile(const std::string& path) override { m_log.calls.push_back("export " + path); }
    void resetToDefaults() override { m_log.calls.push_back("reset"); }

private:
    Log& m_log;
};

class MainWindowTest : public ::testing::Test {
protected:
    // A copy of the test skin that each test may break.
    MainWindowTest() { fs::copy(kTestSkin, skins, fs::copy_options::recursive); }

    MainWindow& window()
    {
        if (!m_window) {
            layouts = loadLayoutsSilently(skins.string());
            model.profileIndex = 1;
            for (int button = 1; button <= kButtonCount; ++button)
                model.buttonFunctionCode[button] = button;
            m_window = std::make_unique<MainWindow>(MainWindow::Services{layouts, model, macros, commands,
                promptBlink, QString::fromStdString(skins.string()), "/data"});
            m_window->setFileChooser(std::make_unique<FakeFileChooser>(log));
            m_window->applyShape();
            m_window->show();
        }
        return *m_window;
    }
    void plugIn()
    {
        window().setFunctionMenu(std::make_unique<FakeFunctionMenu>(log));
        window().setTray(std::make_unique<FakeTray>(log));
        window().setMacroPage(std::make_unique<FakeMacroPage>(log));
    }
    QPoint centre(const HitRegion& r) const { return {r.x + r.width / 2, r.y + r.height / 2}; }
    void press(const HitRegion& r) { QTest::mousePress(&window(), Qt::LeftButton, {}, centre(r)); }
    void release(const HitRegion& r) { QTest::mouseRelease(&window(), Qt::LeftButton, {}, centre(r)); }
    void click(const HitRegion& r)
    {
        QTest::mouseMove(&window(), centre(r));
        press(r);
        release(r);
    }
    Calls take()
    {
        Calls taken;
        std::swap(taken, log.calls);
        return taken;
    }

    test::TempDir folder;
    fs::path skins = folder.path() / "skins";
    SkinLayouts layouts;
    ConfigModel model;
    MacroStore macros;
    Log log;
    RecordingCommands commands{log};
    test::NullProgramUi deviceUi;
    PromptBlinkThread promptBlink{model, deviceUi};
    std::unique_ptr<MainWindow> m_window;
};

TEST_F(MainWindowTest, CallsEachPlugInAtItsMoment)
{
    plugIn();
    const QPoint origin = window().mapToGlobal(QPoint(0, 0));
    const HitRegion& button2 = layouts.main[18];
    press(button2);
    EXPECT_EQ(take(),
        (Calls{"closeMenus",
            "menu 2 under " + std::to_string(origin.x() + button2.x) + ","
                + std::to_string(origin.y() + button2.y) + " " + std::to_string(button2.width) + "x"
                + std::to_string(button2.height)}));
    release(button2);

    model.buttonFunctionCode[2] = 7; // button 1 is then the only left click
    press(layouts.main[17]);
    EXPECT_EQ(take().at(1), "warning");
    release(layouts.main[17]);

    click(layouts.main[10]); // advanced page
    EXPECT_EQ(take(), (Calls{"closeMenus", "createControls", "refill"}));
    click(layouts.advanced[3]);
    EXPECT_EQ(take(), Calls{"button 3"});
    QTest::mouseRelease(&window(), Qt::RightButton, {}, centre(layouts.advanced[9]));
    EXPECT_EQ(take(), Calls{"rightRelease"});
    QTest::keyClick(&window(), Qt::Key_A);
    EXPECT_EQ(take(), (Calls{"key " + std::to_string(Qt::Key_A), "key " + std::to_string(Qt::Key_A)}));
    QTest::keyClick(&window(), Qt::Key_Space, Qt::AltModifier);
    const Calls altSpace = take();
    EXPECT_NE(std::find(altSpace.begin(), altSpace.end(), "systemMenu"), altSpace.end());
    EXPECT_EQ(
        std::find(altSpace.begin(), altSpace.end(), "key " + std::to_string(Qt::Key_Space)), altSpace.end())
        << "Alt+Space reached the macro page";

    click(layouts.main[9]); // back to the main page
    EXPECT_EQ(take(), Calls{"destroyControls"});

    // Minimising and hiding end a recording keeping its steps; only the
    // window's end abandons it.
    click(layouts.main[12]); // minimise
    EXPECT_EQ(take(), (Calls{"closeMenus", "stopRecording"}));
    window().showNormal();

    click(layouts.main[13]); // hide to the tray
    EXPECT_EQ(take(), (Calls{"closeMenus", "stopRecording", "closeMenus", "hideToTray"}));

    window().destroyWindow();
    EXPECT_EQ(take(), (Calls{"closeMenus", "abandonRecording", "removeTrayIcon"}));
}

// Assistive technology sees one child per region of the shown page, and a
// child's action does what a click on its region does.
TEST_F(MainWindowTest, AccessibleChildrenNameTheRegionsAndTheirActionsClick)
{
    window().setFunctionMenu(std::make_unique<FakeFunctionMenu>(log));
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&window());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->role(), QAccessible::Window);
    ASSERT_EQ(root->childCount(), static_cast<int>(window().accessibleTree().size()));
    const auto childNamed = [&](const std::string& name) -> QAccessibleInterface* {
        for (int i = 0; i < root->childCount(); ++i)
            if (QAccessibleInterface* c = root->child(i);
                c != nullptr && c->text(QAccessible::Name).toStdString() == name)
                return c;
        return nullptr;
    };
    QAccessibleInterface* apply = childNamed(layouts.main[3].label);
    ASSERT_NE(apply, nullptr);
    EXPECT_EQ(apply->role(), QAccessible::PushButton);
    EXPECT_EQ(apply->parent(), root);
    EXPECT_EQ(root->indexOfChild(apply), root->childCount() - 1);
    EXPECT_EQ(apply->rect(),
        QRect(window().mapToGlobal(QPoint(layouts.main[3].x, layouts.main[3].y)),
            QSize(layouts.main[3].width, layouts.main[3].height)));
    // Actions run after the call that asked for them has returned.
    apply->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(take(), Calls{});
    QCoreApplication::processEvents();
    EXPECT_EQ(take(), (Calls{"closeMenus", "apply"}));

    QAccessibleInterface* button2 = childNamed("按键 2：" + layouts.functionLabels[2]);
    ASSERT_NE(button2, nullptr);
    EXPECT_TRUE(button2->state().hasPopup);
    button2->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    QCoreApplication::processEvents();
    EXPECT_EQ(take().at(1).rfind("menu 2 under", 0), 0u);

    QAccessibleInterface* profile2 = childNamed(layouts.main[5].label);
    ASSERT_NE(profile2, nullptr);
    EXPECT_EQ(profile2->role(), QAccessible::RadioButton);
    EXPECT_FALSE(profile2->state().checked);
    profile2->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    EXPECT_EQ(take(), (Calls{"closeMenus", "profile 2"}));
}

// Tab, the arrows and Space drive the regions like the pointer, with the
// focus ring drawn. (The offscreen platform has no assistive technology to
// announce to: the announcements are checked over AT-SPI end to end.)
TEST_F(MainWindowTest, KeyboardMovesTheFocusRingAndActivatesRegions)
{
    window().setFunctionMenu(std::make_unique<FakeFunctionMenu>(log));
    window().activateWindow();
    const QImage before = window().composeFrame().copy();

    QTest::keyClick(&window(), Qt::Key_Tab); // the chosen profile (1)
    QTest::keyClick(&window(), Qt::Key_Down);
    QTest::keyClick(&window(), Qt::Key_Down);
    QTest::keyClick(&window(), Qt::Key_Space);
    EXPECT_EQ(take(), (Calls{"closeMenus", "profile 3"}));
    EXPECT_EQ(window().presenter().focus(), (RegionRef{RegionLayout::Main, 6}));
    QAccessibleInterface* focused = QAccessible::queryAccessibleInterface(&window())->focusChild();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->text(QAccessible::Name).toStdString(), layouts.main[6].label);
    EXPECT_TRUE(focused->state().focused);

    // The ring changes the pixels around the focused region only.
    const QImage after = window().composeFrame();
    const HitRegion& r = layouts.main[6];
    EXPECT_NE(after.pixel(r.x - 3, r.y + r.height / 2), before.pixel(r.x - 3, r.y + r.height / 2));
    EXPECT_EQ(after.pixel(r.x + r.width / 2, r.y + r.height / 2),
        before.pixel(r.x + r.width / 2, r.y + r.height / 2));
}

// A function menu that cannot take the keyboard (a popup surface under
// Wayland) gets the keys the window receives while it is open; the focus
// ring stays where it was and nothing is activated.
TEST_F(MainWindowTest, KeysGoToTheOpenFunctionMenu)
{
    window().setFunctionMenu(std::make_unique<FakeFunctionMenu>(log));
    window().activateWindow();
    QTest::keyClick(&window(), Qt::Key_Tab); // the chosen profile (1)
    const auto ring = window().presenter().focus();
    take();

    log.menuOpen = true;
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Tab, Qt::Key_Return, Qt::Key_Escape})
        QTest::keyClick(&window(), key);
    EXPECT_EQ(take(), (Calls{"menu key Down", "menu key Tab", "menu key Return", "menu key Esc"}));
    EXPECT_EQ(window().presenter().focus(), ring);

    log.menuOpen = false;
    QTest::keyClick(&window(), Qt::Key_Down);
    EXPECT_TRUE(take().empty());
    EXPECT_NE(window().presenter().focus(), ring);
}

// The UI seam's thread rule: a worker's calls only queue work; the window
// and its plug-ins are touched on the UI thread, in the order of the calls.
TEST_F(MainWindowTest, TheUiSeamRunsWorkerCallsOnTheUiThread)
{
    plugIn();
    WindowProgramUi ui;
    ui.attach(window());
    std::thread worker([&] {
        ui.requestRepaint();
        ui.closeWindow();
    });
    worker.join();
    EXPECT_TRUE(take().empty());
    EXPECT_TRUE(window().isVisible());

    QCoreApplication::processEvents();
    EXPECT_EQ(take(), (Calls{"closeMenus", "abandonRecording", "removeTrayIcon"}));
    EXPECT_FALSE(window().isVisible());
}

TEST_F(MainWindowTest, WithoutPlugInsTheirRegionsDoNothingAndHidingHides)
{
    click(layouts.main[17]);
    click(layouts.main[10]);
    click(layouts.advanced[2]);
    QTest::keyClick(&window(), Qt::Key_Space, Qt::AltModifier);
    EXPECT_TRUE(take().empty());
    click(layouts.main[13]);
    EXPECT_FALSE(window().isVisible());
    window().restore();
    EXPECT_TRUE(window().isVisible());
}

TEST_F(MainWindowTest, ProfileFilesAreChosenInTheProgramFolder)
{
    click(layouts.main[14]);
    click(layouts.main[15]);
    EXPECT_EQ(take(), (Calls{"open ini /data", "import /in.ini", "save ini /data"}));
}

// A press that opens a modal dialog never gets its release (the dialog
// takes it), so the dialog's end must end the press: otherwise the region
// stays drawn from the down picture until the next click.
TEST_F(MainWindowTest, APressThatOpensADialogIsNotDrawnPressedAfterIt)
{
    plugIn();
    model.buttonFunctionCode[2] = 7; // button 1 alone keeps the left click: the warning asks
    struct Case {
        const char* name;
        int tab; // the page's tab, pressed first
        const HitRegion* region;
        const char* call;
    };
    const Case cases[] = {
        {"warning", 9, &layouts.main[17], "warning"},
        {"profile file dialog", 9, &layouts.main[14], "open ini /data"},
        {"message box of a save", 9, &layouts.main[0], "save"},
        {"macro page button", 10, &layouts.advanced[0], "button 0"},
    };
    for (const auto& c : cases) {
        click(layouts.main[static_cast<size_t>(c.tab)]);
        take();
        log.dialogs = true;
        QTest::mouseMove(&window(), centre(*c.region));
        press(*c.region);
        const Calls calls = take();
        EXPECT_NE(std::find(calls.begin(), calls.end(), c.call), calls.end()) << c.name;
        EXPECT_FALSE(window().presenter().pressedFlag()) << c.name;
        log.dialogs = false;
        release(*c.region);
    }
    // Without a dialog the region stays pressed until its release.
    press(layouts.advanced[1]);
    EXPECT_TRUE(window().presenter().pressedFlag());
    release(layouts.advanced[1]);
}

TEST_F(MainWindowTest, TakesTheMasksSizeAndShape)
{
    const QImage frame = window().composeFrame();
    EXPECT_EQ(window().size(), window().paintSize());
    EXPECT_EQ(frame.size(), window().paintSize());
    // The test mask is light (outside) only in its top-left 10 x 10 square.
    EXPECT_FALSE(window().mask().contains(QPoint(2, 2)));
    EXPECT_TRUE(window().mask().contains(QPoint(20, 20)));
}

// Start-up composes the first frame before the window is shown; what
// changes before the first paint still reaches the screen.
TEST_F(MainWindowTest, AFrameComposedAheadIsShownWithWhatChangedSince)
{
    layouts = loadLayoutsSilently(skins.string());
    const struct {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"nothing changed", [] {}},
        {"another profile", [&] { model.profileIndex = 2; }},
        {"the wheel switched", [&] { model.wheelStatus = model.wheelStatus != 0 ? 0 : 1; }},
    };
    for (const auto& c : cases) {
        model.profileIndex = 1;
        model.wheelStatus = 0;
        MainWindow ahead(MainWindow::Services{
            layouts, model, macros, commands, promptBlink, QString::fromStdString(skins.string()), "/data"});
        ASSERT_TRUE(ahead.applyShape());
        ahead.composeAhead();
        c.change();
        const QImage painted = ahead.grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(painted, ahead.composeFrame()) << c.name;
    }
}

TEST_F(MainWindowTest, ShowsInsideTheScreenAndKeepsAPlaceThatIsInside)
{
    // A 400 x 300 window, smaller than the offscreen screen: a mask and a
    // main picture of that size (a skin serves only when they agree).
    QImage mask(400, 300, QImage::Format_RGB32);
    mask.fill(Qt::black);
    ASSERT_TRUE(mask.save(QString::fromStdString((skins / "main_mask.jpg").string()), "JPG"));
    ASSERT_TRUE(mask.save(QString::fromStdString((skins / "main_normal.jpg").string()), "JPG"));
    ASSERT_EQ(window().size(), QSize(400, 300));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char* name;
        QPoint at;
        QPoint shown;
    } cases[] = {
        {"inside stays", screen.topLeft() + QPoint(100, 50), screen.topLeft() + QPoint(100, 50)},
        {"past the bottom-right corner", screen.bottomRight() - QPoint(100, 100),
            screen.bottomRight() + QPoint(1, 1) - QPoint(400, 300)},
        {"past the top-left corner", screen.topLeft() - QPoint(30, 20), screen.topLeft()},
    };
    for (const auto& c : cases) {
        window().hide();
        window().move(c.at);
        window().show();
        EXPECT_EQ(window().pos(), c.shown) << c.name;
    }
}

// Broken skins: the window still paints, reacts to the pointer and closes.
TEST_F(MainWindowTest, BrokenSkinPicturesLeaveAWorkingWindow)
{
    const auto writeAll = [&](const std::function<void(const fs::path&)>& breakPicture) {
        for (const auto& entry : fs::directory_iterator(skins))
            if (entry.path().extension() == ".jpg" && entry.path().filename() != "main_mask.jpg")
                breakPicture(entry.path());
    };
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> breakPicture;
    };
    const Case cases[] = {
        {"missing", [](const fs::path& p) { fs::remove(p); }},
        {"corrupt", [](const fs::path& p) { test::writeFile(p.string(), "\xFF\xD8\xFF garbage"); }},
        {"other size",
            [](const fs::path& p) {
                QImage(37, 5, QImage::Format_RGB32).save(QString::fromStdString(p.string()), "JPG");
            }},
        {"huge",
            [](const fs::path& p) {
                QImage image(9000, 8, QImage::Format_RGB32);
                image.fill(Qt::red);
                image.save(QString::fromStdString(p.string()), "JPG");
            }},
    };
    for (const auto& c : cases) {
        fs::remove_all(skins);
        fs::copy(kTestSkin, skins, fs::copy_options::recursive);
        writeAll(c.breakPicture);
        m_window.reset();
        const QImage frame = window().composeFrame();
        EXPECT_EQ(frame.size(), window().paintSize()) << c.name;
        for (const int page : {10, 11, 9}) {
            click(layouts.main[static_cast<size_t>(page)]);
            window().repaint();
        }
        click(layouts.main[3]);
        window().destroyWindow();
        EXPECT_FALSE(window().isVisible()) << c.name;
    }
}

// Pictures that cannot make a usable window are refused, and the window is
// then left unshaped for the program to close.
TEST_F(MainWindowTest, ApplyShapeRefusesPicturesThatCannotMakeAUsableWindow)
{
    const auto image = [&](const char* name) { return QString::fromStdString((skins / name).string()); };
    const auto solid = [&](const char* name, QSize size, Qt::GlobalColor colour) {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(colour);
        ASSERT_TRUE(picture.save(image(name), "JPG"));
    };
    const struct {
        const char* name;
        std::function<void()> breakSkin;
        bool serves;
    } cases[] = {
        {"the test skin", [] {}, true},
        {"no mask", [&] { fs::remove(skins / "main_mask.jpg"); }, true},
        {"1 x 1 mask", [&] { solid("main_mask.jpg", QSize(1, 1), Qt::black); }, false},
        {"mask light everywhere",
            [&] { solid("main_mask.jpg", QImage(image("main_normal.jpg")).size(), Qt::white); }, false},
        {"undecodable main picture",
            [&] { test::writeFile((skins / "main_normal.jpg").string(), "garbage"); }, false},
    };
    for (const auto& c : cases) {
        fs::remove_all(skins);
        fs::copy(kTestSkin, skins, fs::copy_options::recursive);
        c.breakSkin();
        m_window.reset();
        EXPECT_EQ(window().applyShape(), c.serves) << c.name;
        if (!c.serves) {
            EXPECT_TRUE(window().mask().isEmpty()) << c.name;
        }
    }
}

TEST_F(MainWindowTest, WithoutAMaskTheWindowIsARectangleOfThePictureSize)
{
    fs::remove(skins / "main_mask.jpg");
    EXPECT_TRUE(window().mask().isEmpty());
    EXPECT_EQ(
        window().paintSize(), QImage(QString::fromStdString((skins / "main_normal.jpg").string())).size());
    EXPECT_FALSE(window().composeFrame().isNull());
}

} // namespace
} // namespace z3
