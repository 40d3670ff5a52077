#pragma once

#include "core/popups/MenuCategory.h"
#include "core/popups/MenuRows.h"

#include <cstdint>
#include <optional>

namespace z3 {

struct ConfigModel;

// Where the advanced menu shows, relative to the function menu's top-left
// corner: beside the menu's right edge, its bottom in line with the
// category row that opened it. The window moves it (placePopup) where that
// would cross the screen's edge.
struct AdvancedMenuPlacement {
    MenuCategory category;
    MenuRows rows;
    int32_t x = 0;
    int32_t y = 0;
};

// The rules of the function menu of one programmable button and of its
// advanced menu, driven by the pointer events of the two windows (in each
// window's own pixels). Rows 1..6 of the function menu store their row
// number as the button's function; resting on a category row 7..10 shows
// the advanced menu of that category, whose row k stores base + k. Every
// choice gives the left click to another button when no button keeps it
// (applyLeftButtonRule). After a choice the presenter is finished: both
// menus close and further events change nothing. A release stores only
// when it lands on a row. User-interface thread only.
class FunctionMenuPresenter {
public:
    // The keys of the menus: Up and Down move the hovered row of the menu
    // that has the keyboard (wrapping), Right enters the advanced menu of a
    // hovered category row, Left (and Escape there) goes back to the
    // function menu, Enter or Space chooses the hovered row (on a category
    // row it enters the advanced menu).
    enum class Key : uint8_t { Up, Down, Right, Left, Choose };

    // `button` is 1..6 (any other gives a finished presenter); the sizes are those of the two mask pictures;
    // `macroCount` is the number of stored macros when the menu opens.
    FunctionMenuPresenter(ConfigModel& model, int button, MenuRows menu, int32_t advancedMaskWidth,
        int32_t advancedMaskHeight, int32_t macroCount);

    int button() const { return m_button; }
    const MenuRows& menuRows() const { return m_menu; }
    bool finished() const { return m_finished; }

    // The function menu. A move returns true when the hovered row changed
    // (the menu repaints and the advanced menu follows the new row).
    int32_t hoverRow() const { return m_hoverRow; }
    bool pressed() const { return m_pressed; }
    bool pointerMoved(int32_t x, int32_t y);
    void buttonPressed();
    // Returns the code stored, or nothing.
    std::optional<int32_t> buttonReleased(int32_t x, int32_t y);

    // The advanced menu beside the hovered category row; nothing while no
    // category row is hovered, or when the category has no rows (no stored
    // macros) or the advanced mask gives rows of no size.
    const std::optional<AdvancedMenuPlacement>& advancedMenu() const { return m_advanced; }
    int32_t advancedHoverRow() const { return m_advancedHoverRow; }
    bool advancedPressed() const { return m_advancedPressed; }
    bool advancedPointerMoved(int32_t x, int32_t y);
    void advancedButtonPressed();
    std::optional<int32_t> advancedButtonReleased(int32_t x, int32_t y);

    // A key; returns the code stored, or nothing. The advanced menu has
    // the keyboard from Right until Left or a pointer move in the menu.
    std::optional<int32_t> keyPressed(Key key);
    bool keyboardInAdvanced() const { return m_keyboardInAdvanced; }

private:
    void setHoverRow(int32_t row);
    int32_t choose(int32_t code);

    ConfigModel& m_model;
    int m_button;
    MenuRows m_menu;
    int32_t m_advancedMaskWidth;
    int32_t m_advancedMaskHeight;
    int32_t m_macroCount;

    int32_t m_hoverRow = kNoMenuRow;
    bool m_pressed = false;
    std::optional<AdvancedMenuPlacement> m_advanced;
    int32_t m_advancedHoverRow = kNoMenuRow;
    bool m_advancedPressed = false;
    bool m_finished = false;
    bool m_keyboardInAdvanced = false;
};

} // namespace z3
