#pragma once

#include "core/apprules/AppRulesControl.h"
#include "core/apprules/AppRulesFile.h"
#include "core/apprules/FocusSource.h"
#include "core/apprules/FocusSwitcher.h"
#include "core/i18n/Language.h"
#include "core/settings/ProgramSettings.h"

#include <QObject>
#include <functional>
#include <memory>
#include <string>

namespace z3 {

class FileSystem;
class ProgramUi;
struct ConfigModel;

// The profile that follows the focused application, in the program: the
// rules from the settings file, the desktop's focus backend (chosen once,
// at start) and the switcher that selects and applies as the window's
// buttons do. The program's busy spells (a recording, a popup or dialog)
// are watched through the application's events, so a switch that waited
// happens as soon as they end. Outside the window (the bus) the rules are
// read and changed through AppRulesControl. UI thread only.
class AppProfiles final : public QObject, public AppRulesControl {
public:
    struct Services {
        FileSystem& files;
        std::string settingsPath; // the program's settings file (AppPaths::settingsIni)
        ConfigModel& model;
        MainCommands& commands; // the window's select and apply
        ProgramUi& messages;
        std::function<void()> repaintWindow;
        // After the focus switched the profile (selected and applied).
        std::function<void()> switched;
        std::string kwinScript;     // the KWin script in the program folder
        std::function<bool()> busy; // whether the program is busy now (MainWindow::busy)
    };

    explicit AppProfiles(Services services);
    ~AppProfiles() override;

    // Reads the rules (a bad line is told once), takes `focus` or else the
    // backend for Qt's platform, and starts following the focus.
    void start(std::unique_ptr<FocusSource> focus = nullptr);

    const AppRules& rules() const { return m_switcher.rules(); }
    // Saves new rules and lets them take effect at once; false (and nothing
    // changed) when they could not be saved.
    bool changeRules(const AppRules& rules);
    const FocusSource& focus() const { return *m_focus; }
    // The language the dialog speaks: the window's messages'.
    Language language() const;
    // The open windows of other programs, for choosing a rule's id.
    std::vector<FocusedWindow> otherWindows() const;

    // AppRulesControl, for the bus.
    AppRules currentRules() const override { return rules(); }
    std::string backendName() const override;
    Outcome editRules(const std::function<AppRules::Change(AppRules&)>& edit) override;
    const std::string& settingsPath() const override { return m_settings.path(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void checkBusy();
    // The GNOME extension did not call in: how to enable it, told once.
    void extensionSilent();

    ProgramUi& m_messages;
    std::function<bool()> m_busy;
    std::string m_kwinScript;
    ProgramSettings m_settings;
    AppRulesStore m_store;
    FocusSwitcher m_switcher;
    std::unique_ptr<FocusSource> m_focus;
    bool m_checkQueued = false;
};

} // namespace z3
