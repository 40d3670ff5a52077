#pragma once

#include "core/skin/SkinLayouts.h"

#include <string>

namespace z3 {

class SkinRowReader;

// Fills the layout sets from the layout files of a skins folder, in the
// order the main window's start-up reads them. When a file cannot be
// opened, or a layout gives no region that can be hit (layoutServes), the
// reader has shown text::kConfigFileMissing once; the loader then stops
// reading and returns false, and the caller closes the program.
class SkinLoader {
public:
    SkinLoader(SkinRowReader& reader, std::string skinsDirectory)
        : m_reader(reader)
        , m_skinsDirectory(std::move(skinsDirectory))
    { }

    // skin_main.ini (BUTTONPOS 0..79, FUN_STRING 1..54), skin_color.ini
    // (BUTTONPOS 0..11), skin_advance.ini (BUTTONPOS 0..13, EDIT 3 and 4,
    // MACRODISPLAY 1 and 2).
    bool loadLayouts(SkinLayouts& layouts);

    // LBWarning.ini BUTTONPOS 0..2; read later in start-up than the others.
    bool loadWarningLayout(WarningLayout& warning);

private:
    template <size_t N> bool loadRegions(const std::string& file, std::array<HitRegion, N>& regions);
    bool loadControl(const std::string& file, const char* section, int key, PixelRect& rect);
    std::string path(const char* name) const;

    SkinRowReader& m_reader;
    std::string m_skinsDirectory;
};

} // namespace z3
