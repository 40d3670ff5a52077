#pragma once

#include "core/app/AppPaths.h"
#include "core/config/ConfigModel.h"
#include "core/config/ConfigStore.h"
#include "core/window/MainView.h"

#include <functional>

namespace z3 {

class FileSystem;
class MacroStore;
class ProgramUi;

// The main window's configuration commands over the program's services:
// config.ini, the macro store with its files, and the apply (given as a
// function, so the command code needs no device). Failed writes and refused
// imports are told to the user. UI thread.
class ProgramCommands final : public MainCommands {
public:
    struct Services {
        ConfigModel& model;
        ConfigStore& store;
        MacroStore& macros;
        FileSystem& files;
        const AppPaths& paths;
        ProgramUi& messages;
        std::function<void()> apply;
    };

    explicit ProgramCommands(Services services)
        : m_s(std::move(services))
    { }

    void saveProfile() override;
    void storeLevelAndReloadApplied() override;
    void apply() override { m_s.apply(); }
    void selectProfile(int32_t number) override;
    void importProfile(const std::string& path) override;
    void exportProfile(const std::string& path) override;

    // Profile 1 from the built-in defaults, profiles 2..5 copied from the
    // presets CfgReset2..5 (one save of config.ini), the active profile
    // reloaded, the macros replaced by the default set and saved to
    // Macro.dat, then the active profile applied. When config.ini cannot be
    // saved nothing changes; when the default macros cannot be read the
    // user's macros stay.
    void resetToDefaults() override;

private:
    // A write that failed is said once, naming the file and what to check.
    void reportSaveFailure(bool saved, const std::string& path);
    void reportConfigSaveFailure(bool saved);

    Services m_s;
};

// The built-in defaults of profile 1 (the applied LED mode is kept).
void setFactoryDefaults(ConfigModel& model);

} // namespace z3
