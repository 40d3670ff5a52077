#include "core/window/ProgramCommands.h"

#include "core/config/ConfigRules.h"
#include "core/config/ProfileSection.h"
#include "core/macro/MacroFile.h"

namespace z3 {

void setFactoryDefaults(ConfigModel& model)
{
    for (int button = 1; button <= kButtonCount; ++button)
        model.buttonFunctionCode[button] = kDefaultButtonFunctionCode[static_cast<size_t>(button - 1)];
    model.wheelStatus = 0;
    model.dpiLevel = 0;
    for (int stage = 1; stage <= kStageCount; ++stage) {
        const uint8_t value = kResetDpiStageValue[static_cast<size_t>(stage - 1)];
        model.dpiStageValue[stage] = value;
        model.appliedDpiStageValue[stage] = value;
        model.dpiStageEnabled[stage] = kResetDpiStageEnabled[static_cast<size_t>(stage - 1)];
        model.dpiStageRegion[stage] = dpiStageRegion(stage, value);
    }
    model.ledStatus = 0;
}

void ProgramCommands::saveProfile()
{
    m_s.store.storeProfile(m_s.model, m_s.model.profileIndex);
}

void ProgramCommands::storeLevelAndReloadApplied()
{
    m_s.store.storeDpiLevel(m_s.model, kAppliedStateSection);
    m_s.store.loadProfile(m_s.model, kAppliedStateSection);
}

void ProgramCommands::selectProfile(int32_t number)
{
    m_s.model.profileIndex = number;
    m_s.store.loadProfile(m_s.model, number);
}

void ProgramCommands::importProfile(const std::string& path)
{
    z3::importProfile(m_s.files, m_s.model, path);
}

void ProgramCommands::exportProfile(const std::string& path)
{
    z3::exportProfile(m_s.files, m_s.model, path);
}

void ProgramCommands::resetToDefaults()
{
    ConfigModel& model = m_s.model;
    // All five profiles are rebuilt in one save of config.ini.
    m_s.store.update([&](ProfileFile& file) {
        setFactoryDefaults(model);
        storeProfileSection(model, file, 1);
        for (int number = kProfileCount; number >= 2; --number) {
            loadProfileSection(model, file, number, ProfileKind::Preset);
            storeProfileSection(model, file, number);
        }
        loadProfileSection(model, file, model.profileIndex);
    });
    loadMacroFile(m_s.macros, m_s.files, m_s.paths.defaultMacroDat(), m_s.messages);
    saveMacroFile(m_s.macros, m_s.files, m_s.paths.macroDat());
    m_s.apply();
}

} // namespace z3
