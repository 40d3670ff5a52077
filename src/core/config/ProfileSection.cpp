/*
 * ConfigModel fields are mapped to keys of a profile section in a ProfileFile, and CurConfig to
 * section Init. Sections and indexed keys are a prefix plus a number. Reads take the decimal
 * prefix of a length-limited value, and writes use std::to_string, so loading then storing
 * normalises the text.
 */
#include "core/config/ProfileSection.h"

#include "core/config/ConfigRules.h"
#include "core/text/DecimalPrefix.h"

namespace z3 {
namespace {

// These are the character limits passed to each read: 9 for the DPI stage keys, 4 for the others.
constexpr size_t kShortValue = 4;
constexpr size_t kStageValue = 9;
constexpr std::string_view kInitSection = "Init";
constexpr std::string_view kCurConfigKey = "CurConfig";

int32_t readInt(const ProfileFile& file, const std::string& section, const std::string& key, size_t maxChars)
{
    return decimalPrefix(file.read(section, key, maxChars));
}

std::string indexed(std::string_view prefix, int number)
{
    // Example: indexed("K", 3) gives "K3"; indexed("Config", 2) gives "Config2".
    return std::string(prefix) + std::to_string(number);
}

} // namespace

std::string profileSectionName(int number, ProfileKind kind)
{
    // storeProfileSection and hasProfileSettings call this without a kind.
    return indexed(kind == ProfileKind::Preset ? "CfgReset" : "Config", number);
}

void loadProfileSection(ConfigModel& model, const ProfileFile& file, int number, ProfileKind kind)
{
    const std::string section = profileSectionName(number, kind);
    for (int button = 1; button <= kButtonCount; ++button)
        model.buttonFunctionCode[button] = readInt(file, section, indexed("K", button), kShortValue);
    model.wheelStatus = readInt(file, section, "WHEEL_STATUS", kShortValue);
    model.dpiLevel = readInt(file, section, "DPI_LEVEL", kShortValue);
    for (int stage = 1; stage <= kStageCount; ++stage) {
        // The edited value, the applied value and the slider region all start from the same stored
        // code, so a freshly loaded profile shows as the one applied.
        const auto value
            = static_cast<uint8_t>(readInt(file, section, indexed("DPI_SET", stage), kStageValue));
        model.appliedDpiStageValue[stage] = value;
        model.dpiStageValue[stage] = value;
        model.dpiStageRegion[stage] = dpiStageRegion(stage, value);
        // Any nonzero value counts as enabled and is stored as 1.
        model.dpiStageEnabled[stage] = readInt(file, section, indexed("DPI_SET_EN", stage), kStageValue) != 0;
    }
    model.ledStatus = static_cast<uint8_t>(readInt(file, section, "LED_STATUS", kShortValue));
}

bool hasProfileSettings(const ProfileFile& file, int number)
{
    const std::string section = profileSectionName(number);
    // A key counts as present when its read text is not empty, whatever its value.
    const auto has = [&](const std::string& key) { return !file.read(section, key, kShortValue).empty(); };
    for (int button = 1; button <= kButtonCount; ++button)
        if (has(indexed("K", button)))
            return true;
    for (int stage = 1; stage <= kStageCount; ++stage)
        if (has(indexed("DPI_SET", stage)) || has(indexed("DPI_SET_EN", stage)))
            return true;
    // A single profile key is enough for the section to count as a profile.
    return has("DPI_LEVEL") || has("WHEEL_STATUS") || has("LED_STATUS");
}

void storeProfileSection(const ConfigModel& model, ProfileFile& file, int number)
{
    const std::string section = profileSectionName(number);
    const auto put
        = [&](const std::string& key, int32_t value) { file.write(section, key, std::to_string(value)); };
    for (int button = 1; button <= kButtonCount; ++button)
        put(indexed("K", button), model.buttonFunctionCode[button]);
    put("DPI_LEVEL", model.dpiLevel);
    put("WHEEL_STATUS", model.wheelStatus);
    for (int stage = 1; stage <= kStageCount; ++stage) {
        put(indexed("DPI_SET", stage), model.dpiStageValue[stage]);
        // The enable flags are written as 0 or 1; the other values are written as held.
        put(indexed("DPI_SET_EN", stage), model.dpiStageEnabled[stage] != 0 ? 1 : 0);
    }
    put("LED_STATUS", model.ledStatus);
}

void storeDpiLevelKey(const ConfigModel& model, ProfileFile& file, int number)
{
    // Only DPI_LEVEL is written; the section's other keys stay as they are in the file.
    file.write(profileSectionName(number), "DPI_LEVEL", std::to_string(model.dpiLevel.load()));
}

int32_t readCurConfig(const ProfileFile& file)
{
    return decimalPrefix(file.read(kInitSection, kCurConfigKey, kShortValue));
}

void writeCurConfig(ProfileFile& file, int32_t profileIndex)
{
    // The index is written as given; loadAppliedState checks it against 1..5 when reading it back.
    file.write(kInitSection, kCurConfigKey, std::to_string(profileIndex));
}

} // namespace z3
