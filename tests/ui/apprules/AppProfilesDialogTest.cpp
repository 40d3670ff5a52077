/*
 * Tests the application-profiles dialog and the rules control behind it, using an in-memory
 * settings file, a fake focus source and a command sink that records applied profiles. The fixture
 * starts AppProfiles before it builds the dialog, so the dialog opens on the rules already read
 * from the file. Keyboard and button actions in the dialog write the settings file at once. Focus
 * changes sent through the fake source select and apply profiles through the sink. A file system
 * set to fail writes checks that a change that cannot be saved is reported, and is neither shown
 * nor followed.
 */
#include "ui/apprules/AppProfilesDialog.h"

#include "core/apprules/AppRulesControl.h"
#include "core/config/ConfigModel.h"
#include "support/MemoryFileSystem.h"
#include "support/RecordingProgramUi.h"
#include "ui/apprules/AppProfiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <unistd.h>

namespace z3 {
namespace {

// Path of the settings file in the in-memory file system.
constexpr const char* kSettings = "/data/settings.ini";

// A desktop whose focus the test sets, with a few open windows (one of them
// the program's own).
class FakeFocusSource final : public FocusSource {
public:
    std::string name() const override { return "fake"; }
    State state() const override { return State::Running; }
    void setObserver(Observer observer) override { m_observer = std::move(observer); }
    // Three open windows. The last carries this process's own pid, which marks it as the program's
    // own window.
    std::vector<FocusedWindow> openWindows() const override
    {
        return {{.wmInstance = "navigator", .wmClass = "Firefox", .title = "Mozilla Firefox"},
            {.appId = "org.gnome.Calculator", .title = "Calculator"},
            {.wmInstance = "zerrat-z3", .title = "own", .pid = getpid()}};
    }
    // Calls the stored observer directly, as the desktop would on a focus change, and nullopt
    // means no focused window. Before start has set an observer, the empty std::function would
    // throw.
    void focus(const std::optional<FocusedWindow>& window) { m_observer(window); }

private:
    Observer m_observer;
};

// selectProfile writes the number into the model, and apply records the model's index at that
// moment. So `applied` lists the profiles applied, in order.
struct SelectApply final : MainCommands {
    explicit SelectApply(ConfigModel& model)
        : model(model)
    { }
    void saveProfile() override { }
    void storeLevelAndReloadApplied() override { }
    void apply() override { applied.push_back(model.profileIndex); }
    void selectProfile(int32_t number) override { model.profileIndex = number; }
    void importProfile(const std::string&) override { }
    void exportProfile(const std::string&) override { }
    void resetToDefaults() override { }
    ConfigModel& model;
    std::vector<int32_t> applied;
};

class AppProfilesDialogTest : public ::testing::Test {
protected:
    // Runs before the dialog is made, as the program starts the profiles
    // before anything can open it.
    bool start()
    {
        // Profile 1 is current at the start, and it differs from every rule's profile.
        model.profileIndex = 1;
        // Rules are enabled, the default is "stay", and one rule maps its id to profile 2.
        files.files[kSettings] = "[AppProfiles]\nEnabled=1\nDefault=stay\n[AppProfileRules]\nsteam=2\n";
        auto source = std::make_unique<FakeFocusSource>();
        // A raw pointer is kept before ownership moves into profiles. It stays valid while
        // profiles lives.
        focus = source.get();
        profiles.start(std::move(source));
        return true;
    }

    // Each row is the id in column 0, then the profile kept in column 1's user role. An id with
    // profile 2 gives "<id> 2".
    std::vector<std::string> ruleRows()
    {
        std::vector<std::string> rows;
        for (int i = 0; i < dialog.ruleList().topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = dialog.ruleList().topLevelItem(i);
            rows.push_back((item->text(0) + " " + item->data(1, Qt::UserRole).toString()).toStdString());
        }
        return rows;
    }

    test::MemoryFileSystem files;
    test::RecordingProgramUi ui;
    ConfigModel model;
    SelectApply commands{model};
    int switches = 0; // the program's notice hook
    AppProfiles profiles{
        {files, kSettings, model, commands, ui, [] {}, [this] { ++switches; }, {}, [] { return false; }}};
    FakeFocusSource* focus = nullptr;
    // Members initialise in declaration order, so start() runs after profiles is built and before
    // the dialog reads it. It returns true only so that it can initialise a member.
    bool started = start();
    AppProfilesDialog dialog{profiles, nullptr};
};

TEST_F(AppProfilesDialogTest, ShowsTheRulesTheBackendAndOtherProgramsWindows)
{
    EXPECT_EQ(ruleRows(), (std::vector<std::string>{"steam 2"}));
    EXPECT_TRUE(dialog.enabledBox().isChecked());
    // The "stay" default shows as item data 0 in the default combo box.
    EXPECT_EQ(dialog.defaultProfile().currentData().toInt(), 0) << "stay";
    EXPECT_TRUE(dialog.backendLabel().text().contains(QStringLiteral("fake")));
    ASSERT_EQ(dialog.windowList().count(), 2) << "the program's own window is not offered";
    EXPECT_EQ(dialog.windowList().item(0)->data(Qt::UserRole).toString(), QStringLiteral("navigator"));
    EXPECT_EQ(
        dialog.windowList().item(1)->data(Qt::UserRole).toString(), QStringLiteral("org.gnome.Calculator"));
}

TEST_F(AppProfilesDialogTest, ARuleAddedFromAnOpenWindowIsSavedAndFollowedAtOnce)
{
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Keyboard only: to the window list, pick the second window, then the
    // profile, then Enter in the id field.
    dialog.windowList().setFocus();
    // Each Down press moves the selection one window. The second press reaches the second listed
    // window and fills the id field with its id.
    QTest::keyClick(&dialog.windowList(), Qt::Key_Down);
    QTest::keyClick(&dialog.windowList(), Qt::Key_Down);
    EXPECT_EQ(dialog.newId().text(), QStringLiteral("org.gnome.Calculator"));
    // The profile is chosen by item data, not by position in the combo box.
    dialog.newProfile().setCurrentIndex(dialog.newProfile().findData(4));
    // Return in the id field adds the rule, as the add button does.
    QTest::keyClick(&dialog.newId(), Qt::Key_Return);

    EXPECT_EQ(ruleRows(), (std::vector<std::string>{"steam 2", "org.gnome.Calculator 4"}));
    // The new rule is written to the settings file at once.
    EXPECT_NE(files.files[kSettings].find("org.gnome.Calculator=4\n"), std::string::npos);
    // Focus on the new rule's app id applies profile 4 right away.
    focus->focus(FocusedWindow{.appId = "org.gnome.Calculator"});
    EXPECT_EQ(commands.applied, (std::vector<int32_t>{4}));

    // The same id again in another case replaces the profile.
    dialog.newId().setText(QStringLiteral("STEAM"));
    dialog.newProfile().setCurrentIndex(dialog.newProfile().findData(5));
    dialog.addButton().click();
    // The id matches the existing rule regardless of case. The row keeps its stored lower-case id
    // and its place, and only the profile changes to 5.
    EXPECT_EQ(ruleRows(), (std::vector<std::string>{"steam 5", "org.gnome.Calculator 4"}));
}

TEST_F(AppProfilesDialogTest, DeleteRemovesTheChosenRuleAndTheDefaultAndSwitchAreSaved)
{
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.ruleList().setFocus();
    dialog.ruleList().setCurrentItem(dialog.ruleList().topLevelItem(0));
    // Delete in the rule list removes the current row and saves the file without it.
    QTest::keyClick(&dialog.ruleList(), Qt::Key_Delete);
    EXPECT_TRUE(ruleRows().empty());
    EXPECT_EQ(files.files[kSettings].find("steam="), std::string::npos);
    // With no rule left to choose, the remove button is disabled.
    EXPECT_FALSE(dialog.removeButton().isEnabled());

    dialog.defaultProfile().setFocus();
    QTest::keyClick(&dialog.defaultProfile(), Qt::Key_Down); // stay -> profile 1
    EXPECT_NE(files.files[kSettings].find("Default=1\n"), std::string::npos);
    dialog.enabledBox().click();
    // Unticking the switch is saved as Enabled=0.
    EXPECT_NE(files.files[kSettings].find("Enabled=0\n"), std::string::npos);
    focus->focus(std::nullopt);
    // With rules switched off, even losing focus applies no profile.
    EXPECT_TRUE(commands.applied.empty()) << "off: no switch";
}

TEST_F(AppProfilesDialogTest, AChangeThatCannotBeSavedIsToldAndNotShown)
{
    // From here every write fails, so neither the added rule nor the switch change can be saved.
    files.failWrites = true;
    dialog.newId().setText(QStringLiteral("code"));
    dialog.addButton().click();
    dialog.enabledBox().click();
    EXPECT_EQ(ruleRows(), (std::vector<std::string>{"steam 2"}));
    EXPECT_TRUE(dialog.enabledBox().isChecked());
    // Each failed save shows one message, so there are two, and the first names the settings file.
    ASSERT_EQ(ui.shown().size(), 2u);
    EXPECT_NE(ui.shown()[0].find(kSettings), std::string::npos);
    // An id the file cannot hold is not taken, and nothing is saved.
    files.failWrites = false;
    // The write count shows that an id the file cannot hold causes no write attempt.
    const int writes = files.writes;
    dialog.newId().setText(QStringLiteral("a=b"));
    dialog.addButton().click();
    EXPECT_EQ(files.writes, writes);
    EXPECT_EQ(ruleRows(), (std::vector<std::string>{"steam 2"}));
}

// The bus's way to the rules (z3ctl rules while the program runs): the
// rules are read from the file afresh, changed, saved and followed at once;
// a refusal or a failed save changes nothing that is followed.
TEST_F(AppProfilesDialogTest, RulesChangedOutsideTheWindowAreSavedAndFollowedAtOnce)
{
    // The profiles object is used through its AppRulesControl interface, the way a caller on the
    // bus reaches it.
    AppRulesControl& control = profiles;
    // A window class that differs from the stored id only in case matches the rule and applies
    // profile 2.
    focus->focus(FocusedWindow{.wmClass = "Steam"});
    EXPECT_EQ(commands.applied, (std::vector<int32_t>{2}));
    // The notice and the published state wait for the event loop: the
    // reports go out first.
    EXPECT_EQ(switches, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(switches, 1) << "a focus switch asks for its notice";

    // A rule added to the file by hand since the start is kept.
    files.files[kSettings] += "code=4\n";
    // editRules reads the file afresh, applies the edit, saves it and follows the result. The
    // focused window therefore switches to profile 3.
    auto outcome = control.editRules([](AppRules& rules) { return rules.set("steam", 3); });
    EXPECT_TRUE(outcome.ok());
    EXPECT_EQ(commands.applied, (std::vector<int32_t>{2, 3})) << "the focused window follows the new rule";
    QCoreApplication::processEvents();
    EXPECT_EQ(switches, 2);
    ASSERT_EQ(control.currentRules().rules.size(), 2u);
    // The rule added by hand is kept after the edited rule.
    EXPECT_EQ(control.currentRules().rules[1].appId, "code");

    const std::string before = files.files[kSettings];
    // Removing an unknown id reports NotFound, is not ok and leaves the file untouched.
    outcome = control.editRules([](AppRules& rules) { return rules.remove("nothing"); });
    EXPECT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.change, AppRules::Change::NotFound);
    EXPECT_EQ(files.files[kSettings], before);

    files.failWrites = true;
    // The edit is reported as Replaced but not saved. The rules in use keep profile 3, and nothing
    // new is applied.
    outcome = control.editRules([](AppRules& rules) { return rules.set("steam", 5); });
    EXPECT_EQ(outcome.change, AppRules::Change::Replaced);
    EXPECT_FALSE(outcome.saved);
    EXPECT_EQ(control.currentRules().find("steam")->profile, 3) << "an unsaved rule is not followed";
    EXPECT_EQ(commands.applied, (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(control.backendName(), "fake");
}

TEST_F(AppProfilesDialogTest, TabReachesEveryControl)
{
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QApplication::setActiveWindow(&dialog);
    dialog.enabledBox().setFocus();
    std::vector<QWidget*> reached;
    // Focus is recorded before each of twenty Tab presses, far more than the seven controls
    // checked. So each control in the chain is reached at least once.
    for (int i = 0; i < 20; ++i) {
        reached.push_back(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    for (QWidget* control :
        std::initializer_list<QWidget*>{&dialog.enabledBox(), &dialog.ruleList(), &dialog.newId(),
            &dialog.newProfile(), &dialog.addButton(), &dialog.windowList(), &dialog.defaultProfile()})
        EXPECT_NE(std::find(reached.begin(), reached.end(), control), reached.end())
            << control->metaObject()->className();
}

} // namespace
} // namespace z3
