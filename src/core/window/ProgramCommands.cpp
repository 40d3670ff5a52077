#include "core/window/ProgramCommands.h"

#include "core/app/ProgramUi.h"
#include "core/config/ConfigRules.h"
#include "core/config/ProfileSection.h"
#include "core/macro/MacroFile.h"
#include "core/text/UserTexts.h"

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

void ProgramCommands::reportSaveFailure(bool saved, const std::string& path)
{
    if (!saved)
        m_s.messages.showMessage(text::saveFailure(m_s.messages.language(), path));
}

void ProgramCommands::reportConfigSaveFailure(bool saved)
{
    // The store names what is wrong with a config.ini it cannot read, rather
    // than blaming the folder or the disk.
    if (!saved)
        m_s.messages.showMessage(m_s.store.saveFailureText(m_s.messages.language()));
}

void ProgramCommands::saveProfile()
{
    reportConfigSaveFailure(m_s.store.storeProfile(m_s.model, m_s.model.profileIndex));
}

void ProgramCommands::storeLevelAndReloadApplied()
{
    // The level of the moment stays even when it could not be stored.
    const int32_t level = m_s.model.dpiLevel;
    reportConfigSaveFailure(m_s.store.storeDpiLevel(m_s.model, kAppliedStateSection));
    m_s.store.loadAppliedState(m_s.model);
    m_s.model.dpiLevel = level;
}

void ProgramCommands::selectProfile(int32_t number)
{
    m_s.model.profileIndex = number;
    m_s.store.loadProfile(m_s.model, number);
}

void ProgramCommands::importProfile(const std::string& path)
{
    switch (z3::importProfile(m_s.files, m_s.model, path)) {
    case ImportResult::Imported:
        break;
    case ImportResult::Unreadable:
        m_s.messages.showMessage(text::importUnreadable(m_s.messages.language(), path));
        break;
    case ImportResult::NoProfile:
        m_s.messages.showMessage(text::importWithoutProfile(m_s.messages.language(), path));
        break;
    }
}

void ProgramCommands::exportProfile(const std::string& path)
{
    reportSaveFailure(z3::exportProfile(m_s.files, m_s.model, path), path);
}

void ProgramCommands::resetToDefaults()
{
    ConfigModel& model = m_s.model;
    // A profile index outside 1..5 (a config.ini without CurConfig) names no
    // profile: the reset makes profile 1 the active one.
    const int32_t current = model.profileIndex;
    const int32_t active = current >= 1 && current <= kProfileCount ? current : 1;

    // All five profiles are rebuilt on a copy, in one save of config.ini; the
    // model takes the active profile only once the file holds it, so a
    // reset that cannot be saved changes nothing.
    ConfigModel scratch = model;
    ProfileFile rebuilt;
    const bool saved = m_s.store.update([&](ProfileFile& file) {
        setFactoryDefaults(scratch);
        storeProfileSection(scratch, file, 1);
        for (int number = kProfileCount; number >= 2; --number) {
            loadProfileSection(scratch, file, number, ProfileKind::Preset);
            storeProfileSection(scratch, file, number);
        }
        rebuilt = file;
    });
    if (!saved) {
        reportConfigSaveFailure(false);
        return;
    }
    model.profileIndex = active;
    loadProfileSection(model, rebuilt, active);

    // Without a readable default set the user's macros stay, in memory and
    // in Macro.dat.
    if (loadMacroFileIfReadable(m_s.macros, m_s.files, m_s.paths.defaultMacroDat(), m_s.messages))
        reportSaveFailure(saveMacroFile(m_s.macros, m_s.files, m_s.paths.macroDat()), m_s.paths.macroDat());
    m_s.apply();
}

} // namespace z3
