#pragma once

#include <cstdint>
#include <optional>

namespace z3 {

// A category row (7..10) of the function menu and the advanced menu it
// opens: a fixed list of functions, or one row per stored macro. Row k
// (from 1) of the advanced menu stores the code `base` + k; the fixed
// lists are labelled with the function label of that code, the macro rows
// with the name of macro k - 1.
struct MenuCategory {
    int32_t menuRow = 0;
    int32_t base = 0;
    int32_t fixedRows = 0; // rows of a fixed list; unused for the macros
    bool macros = false;

    // The category of a function-menu row, or nothing for rows 1..6 and
    // anything that is no category row.
    static std::optional<MenuCategory> ofMenuRow(int32_t row);

    // Rows of the advanced menu: the fixed list's length, or the number of
    // stored macros (limited to 0..12).
    int32_t rowCount(int32_t macroCount) const;

    int32_t code(int32_t row) const { return base + row; }

    // Where the advanced menu's top sits, in function-menu rows from the
    // function menu's top (negative: above it), so that with equal row
    // heights its bottom lines up with the bottom of the category row.
    int32_t topInMenuRows(int32_t macroCount) const { return menuRow - rowCount(macroCount); }
};

} // namespace z3
