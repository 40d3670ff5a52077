/*
 * Looks up categories in a fixed table of the four category rows and counts their advanced-menu
 * rows; only the macro category's count depends on how many macros are stored.
 */
#include "core/popups/MenuCategory.h"

#include "core/config/FunctionCodes.h"

#include <algorithm>
#include <array>

namespace z3 {
namespace {

constexpr std::array<MenuCategory, 4> kCategories = {{
    {7, 10, 8, false},                 // codes 11..18
    {8, 20, 6, false},                 // codes 21..26
    {9, kFirstMacroCode - 1, 0, true}, // codes 41..52: one per stored macro
    {10, 30, 10, false},               // codes 31..40
}};

} // namespace

std::optional<MenuCategory> MenuCategory::ofMenuRow(int32_t row)
{
    for (const auto& category : kCategories) {
        if (category.menuRow == row)
            return category;
    }
    return std::nullopt;
}

int32_t MenuCategory::rowCount(int32_t macroCount) const
{
    // A negative macro count gives 0 rows, which makes an empty advanced menu.
    return macros ? std::clamp(macroCount, 0, kMacroSlotCount) : fixedRows;
}

} // namespace z3
