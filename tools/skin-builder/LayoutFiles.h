#pragma once

#include "SkinGeometry.h"

#include <QString>
#include <string>

namespace z3 {
class FileSystem;
}

namespace z3::skin_builder {

// A layout row as the program reads it: name, x, y, width, height, label,
// each terminated by a comma, with the label in `language`.
std::string layoutRow(const RegionSpec& region, Language language);
std::string layoutRow(const char* name, const QRect& rect);

// Writes the four layout files of a skin into `skinsDir`, their labels in
// `language`; false when a file could not be written, and, writing none,
// when a name or label holds a comma or a line break or a row is longer
// than the program reads (the program would split or cut it).
struct SkinLayoutSet {
    const std::array<RegionSpec, main_region::kCount>* main;
    const std::array<SkinText, 55>* functionLabels;
    const std::array<RegionSpec, colour_region::kCount>* colour;
    const AdvancedGeometry* advanced;
    const std::array<RegionSpec, warning_region::kCount>* warning;
};
bool writeLayoutFiles(
    FileSystem& files, const std::string& skinsDir, const SkinLayoutSet& layouts, Language language);

} // namespace z3::skin_builder
