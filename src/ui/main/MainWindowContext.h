#pragma once

#include "core/i18n/Language.h"

#include <QString>
#include <functional>

class QWidget;

namespace z3 {

class AppPaths;
class FileChooser;
class FileSystem;
class MacroStore;
class ProgramSettings;
class ProgramUi;
struct ConfigModel;
struct SkinLayouts;

// What the popups, the tray and the macro page get from the main window when
// they are plugged into it. Everything here outlives the plug-ins. All of it
// is used on the user-interface thread only.
struct MainWindowContext {
    QWidget& window;            // the skinned main window: owner of popups and dialogs
    const SkinLayouts& layouts; // loaded once at start-up
    QString skinsDirectory;     // pictures are read from here while the program runs
    QString dataDirectory;      // where config.ini and Macro.dat live; file dialogs open here
    FileSystem& files;          // the plug-ins read and save their files through it
    const AppPaths& paths;      // config.ini, Macro.dat and the skins, as the services use them
    ConfigModel& model;
    MacroStore& macros;
    FileChooser& fileChooser;            // the macro page's import and export
    ProgramUi& messages;                 // message boxes: showMessage() on this thread, returns when closed
    std::function<void()> repaintWindow; // schedule a repaint of the whole main window
    std::function<void()> restoreWindow; // show the main window normal-sized and in front
    std::function<void()> closeProgram;  // the close sequence: ends the program
    std::function<void()> openAppProfiles = {}; // the application profiles dialog (modal)
    ProgramSettings* settings = nullptr;   // the program's own settings (notices told once); none in tests
    Language language = Language::Chinese; // of every text the plug-ins show
};

} // namespace z3
