/*
 * Turns pointer and key events of one button's function menu and its advanced menu into a single
 * stored function code. setHoverRow moves the function menu's hover and rebuilds or closes the
 * advanced menu; the pointer and key handlers feed it. Releases and Choose go through choose,
 * which writes the model and finishes the presenter. Every public handler returns early once
 * finished, so choose runs at most once and never for a button outside the range.
 */
#include "core/popups/FunctionMenuPresenter.h"

#include "core/config/ConfigModel.h"
#include "core/config/ConfigRules.h"
#include "core/skin/LayoutRegions.h"

namespace z3 {
namespace {

constexpr int32_t kLastFunctionRow = 6; // rows 7..10 are categories

} // namespace

FunctionMenuPresenter::FunctionMenuPresenter(ConfigModel& model, int button, MenuRows menu,
    int32_t advancedMaskWidth, int32_t advancedMaskHeight, int32_t macroCount)
    : m_model(model)
    , m_button(button)
    , m_menu(menu)
    , m_advancedMaskWidth(advancedMaskWidth)
    , m_advancedMaskHeight(advancedMaskHeight)
    , m_macroCount(macroCount)
    // A menu for no button edits nothing.
    , m_finished(!OneBased<int, kButtonCount>::contains(button))
{ }

// Returning false on an unchanged row lets the caller skip repainting; a changed row also rebuilds
// the advanced menu.
bool FunctionMenuPresenter::pointerMoved(int32_t x, int32_t y)
{
    if (m_finished)
        return false;
    const int32_t row = m_menu.rowAt(x, y);
    if (row == m_hoverRow)
        return false;
    setHoverRow(row);
    return true;
}

void FunctionMenuPresenter::buttonPressed()
{
    if (!m_finished)
        m_pressed = true;
}

std::optional<int32_t> FunctionMenuPresenter::buttonReleased(int32_t x, int32_t y)
{
    if (m_finished)
        return std::nullopt;
    m_pressed = false;
    // Decide by where the release is, not by the last move: a release
    // outside every row (also one that ends a drag out of the menu) must
    // store nothing.
    setHoverRow(m_menu.rowAt(x, y));
    // A release on a category row opens its advanced menu but stores nothing, as does any row
    // outside 1..6.
    if (m_hoverRow < 1 || m_hoverRow > kLastFunctionRow)
        return std::nullopt;
    return choose(m_hoverRow);
}

bool FunctionMenuPresenter::advancedPointerMoved(int32_t x, int32_t y)
{
    if (m_finished || !m_advanced)
        return false;
    const int32_t row = m_advanced->rows.rowAt(x, y);
    if (row == m_advancedHoverRow)
        return false;
    m_advancedHoverRow = row;
    return true;
}

void FunctionMenuPresenter::advancedButtonPressed()
{
    if (!m_finished && m_advanced)
        m_advancedPressed = true;
}

std::optional<int32_t> FunctionMenuPresenter::advancedButtonReleased(int32_t x, int32_t y)
{
    if (m_finished || !m_advanced)
        return std::nullopt;
    m_advancedPressed = false;
    m_advancedHoverRow = m_advanced->rows.rowAt(x, y);
    if (m_advancedHoverRow == kNoMenuRow)
        return std::nullopt;
    // The stored code is the category's base plus the row: in category 8 (base 20), row 3 stores
    // 23.
    return choose(m_advanced->category.code(m_advancedHoverRow));
}

void FunctionMenuPresenter::setHoverRow(int32_t row)
{
    // An unchanged row keeps the open advanced menu along with its hover and press state.
    if (row == m_hoverRow)
        return;
    m_hoverRow = row;
    m_keyboardInAdvanced = false;
    // A new row closes the advanced menu; a category row opens a fresh one,
    // with nothing hovered or pressed yet.
    m_advanced.reset();
    m_advancedHoverRow = kNoMenuRow;
    m_advancedPressed = false;
    const auto category = MenuCategory::ofMenuRow(row);
    if (!category)
        return;
    const MenuRows rows
        = MenuRows::advancedMenu(m_advancedMaskWidth, m_advancedMaskHeight, category->rowCount(m_macroCount));
    if (rows.isEmpty())
        return;
    // Example: category 9 with 4 macros and 20-pixel rows puts the advanced menu's top at (9 - 4)
    // * 20 = 100, so four 20-pixel rows end at 180, the bottom of row 9.
    m_advanced = AdvancedMenuPlacement{
        *category, rows, m_menu.width, category->topInMenuRows(m_macroCount) * m_menu.rowHeight};
}

namespace {

// The next row of 1..count from `row` (kNoMenuRow: from outside), wrapping.
int32_t stepRow(int32_t row, int32_t count, bool down)
{
    if (count <= 0)
        return kNoMenuRow;
    if (row < 1 || row > count)
        return down ? 1 : count;
    // With 10 rows, Down from 10 gives 10 % 10 + 1 = 1 and Up from 1 gives (1 + 10 - 2) % 10 + 1 =
    // 10, so both ends wrap.
    return down ? row % count + 1 : (row + count - 2) % count + 1;
}

} // namespace

std::optional<int32_t> FunctionMenuPresenter::keyPressed(Key key)
{
    if (m_finished)
        return std::nullopt;
    // Keys go to the advanced menu only while it has the keyboard and still exists; otherwise they
    // fall through to the function menu.
    if (m_keyboardInAdvanced && m_advanced) {
        switch (key) {
        case Key::Up:
        case Key::Down:
            m_advancedHoverRow = stepRow(m_advancedHoverRow, m_advanced->rows.rowCount, key == Key::Down);
            return std::nullopt;
        case Key::Left:
            m_keyboardInAdvanced = false;
            m_advancedHoverRow = kNoMenuRow;
            return std::nullopt;
        case Key::Choose:
            if (m_advancedHoverRow < 1 || m_advancedHoverRow > m_advanced->rows.rowCount)
                return std::nullopt;
            return choose(m_advanced->category.code(m_advancedHoverRow));
        case Key::Right:
            return std::nullopt;
        }
    }
    m_keyboardInAdvanced = false;
    switch (key) {
    case Key::Up:
    case Key::Down:
        setHoverRow(stepRow(m_hoverRow, m_menu.rowCount, key == Key::Down));
        return std::nullopt;
    case Key::Left:
        return std::nullopt;
    case Key::Choose:
        // Choose stores on rows 1..6; on a category row, or with nothing hovered, it acts as Right
        // and enters an open advanced menu at its first row.
        if (m_hoverRow >= 1 && m_hoverRow <= kLastFunctionRow && m_hoverRow <= m_menu.rowCount)
            return choose(m_hoverRow);
        [[fallthrough]];
    case Key::Right:
        if (m_advanced) {
            m_keyboardInAdvanced = true;
            m_advancedHoverRow = 1;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

int32_t FunctionMenuPresenter::choose(int32_t code)
{
    // Button 1 maps to main_region::kFirstButton. The code is stored before applyLeftButtonRule so
    // that the rule sees the new function.
    m_model.editedButtonSlot = main_region::kFirstButton + m_button - 1;
    m_model.buttonFunctionCode[m_button] = code;
    applyLeftButtonRule(m_model);
    m_finished = true;
    m_advanced.reset();
    return code;
}

} // namespace z3
