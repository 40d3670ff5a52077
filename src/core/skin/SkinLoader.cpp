/*
 * Loads every layout set a skin provides by asking SkinRowReader for rows one key at a time and
 * turning each row into regions or control rectangles. A nullopt from the reader means it has
 * already failed and shown its message, so each step returns false at once and the && chain stops
 * further reads. After a BUTTONPOS section is read, layoutServes decides whether it is usable. An
 * unusable section is reported through the reader's fail, so the message appears at most once.
 */
#include "core/skin/SkinLoader.h"

#include "core/skin/SkinCheck.h"
#include "core/skin/SkinRowReader.h"
#include "core/text/DecimalPrefix.h"

namespace z3 {
namespace {

HitRegion regionOf(const SkinLayoutRow& row)
{
    // Fields 1 to 4 give the rectangle, each read as a decimal prefix, and field 5 is the label
    // taken as written; field 0 is not used for regions.
    return {decimalPrefix(row.fields[1]), decimalPrefix(row.fields[2]), decimalPrefix(row.fields[3]),
        decimalPrefix(row.fields[4]), row.fields[5]};
}

} // namespace

std::string SkinLoader::path(const char* name) const
{
    return m_skinsDirectory + "/" + name;
}

template <size_t N> bool SkinLoader::loadRegions(const std::string& file, std::array<HitRegion, N>& regions)
{
    for (size_t i = 0; i < N; ++i) {
        const auto row = m_reader.read(file, "BUTTONPOS", static_cast<int32_t>(i));
        // Regions filled before a failing row stay in the array; the loader returns false
        // regardless.
        if (!row)
            return false;
        regions[i] = regionOf(*row);
    }
    if (!layoutServes(regions)) {
        m_reader.fail();
        return false;
    }
    return true;
}

bool SkinLoader::loadControl(const std::string& file, const char* section, int key, PixelRect& rect)
{
    const auto row = m_reader.read(file, section, key);
    if (!row)
        return false;
    rect = regionOf(*row).rect();
    return true;
}

bool SkinLoader::loadLayouts(SkinLayouts& layouts)
{
    const std::string mainFile = path("skin_main.ini");
    if (!loadRegions(mainFile, layouts.main))
        return false;
    // Starts at code 1 because code 0 has no FUN_STRING key; each label is the row's first field,
    // so FUN_STRING 7 fills functionLabels[7].
    for (size_t code = 1; code < layouts.functionLabels.size(); ++code) {
        const auto row = m_reader.read(mainFile, "FUN_STRING", static_cast<int32_t>(code));
        if (!row)
            return false;
        layouts.functionLabels[code] = row->fields[0];
    }
    if (!loadRegions(path("skin_color.ini"), layouts.colour))
        return false;
    const std::string advancedFile = path("skin_advance.ini");
    if (!loadRegions(advancedFile, layouts.advanced))
        return false;
    auto& controls = layouts.controls;
    // Short-circuit evaluation stops at the first control whose row cannot be read.
    return loadControl(advancedFile, "EDIT", 3, controls[MacroPageControl::RepeatCountEdit])
        && loadControl(advancedFile, "EDIT", 4, controls[MacroPageControl::NameEdit])
        && loadControl(advancedFile, "MACRODISPLAY", 1, controls[MacroPageControl::MacroList])
        && loadControl(advancedFile, "MACRODISPLAY", 2, controls[MacroPageControl::EventList]);
}

bool SkinLoader::loadWarningLayout(WarningLayout& warning)
{
    return loadRegions(path("LBWarning.ini"), warning);
}

} // namespace z3
