#pragma once

#include "core/skin/SkinLayouts.h"

#include <cstdint>
#include <optional>

namespace z3 {

// The hovered button of the left-button warning, kept from one warning to
// the next: a new warning shows the button hovered last in its hover look
// until the pointer first moves over it. 1 and 2 are the two buttons, 255
// neither; 0 before any warning was hovered.
struct WarningHover {
    int32_t hover = 0;
    int32_t lastHover = 0;
};

// The rules of one left-button warning over the warning layout (entry 0 the
// first button, entry 1 the second, entry 2 the message). Results: 1 go on,
// 2 cancel. User-interface thread only.
class WarningPresenter {
public:
    static constexpr int kContinue = 1;
    static constexpr int kCancel = 2;
    static constexpr int32_t kNone = 255;

    WarningPresenter(const WarningLayout& layout, WarningHover& hover);

    // The layout entry (0 or 1) whose hover look to draw, or nothing.
    std::optional<int> hoveredEntry() const;

    // A move at a point of the dialog; true when the dialog must repaint.
    // A point in both buttons counts as the first.
    bool pointerMoved(int32_t x, int32_t y);

    // A release of the left button: the result when it lands on one of the
    // two buttons, otherwise nothing (the dialog stays). The release point
    // decides, so a hover carried over from an earlier warning never
    // answers for a release on the message or the background.
    std::optional<int> buttonReleased(int32_t x, int32_t y);

    // The keyboard: Tab and the arrows put the focus on the other button
    // (the first one to start with); Space and Enter answer with the focused
    // button, and with nothing while no button has the focus, so a stray
    // Enter never answers the question.
    void focusOtherButton();
    std::optional<int> focusedButton() const { return m_keyFocus; }
    std::optional<int> activateFocused() const { return m_keyFocus; }

private:
    int32_t buttonAt(int32_t x, int32_t y) const;

    const WarningLayout& m_layout;
    WarningHover& m_hover;
    std::optional<int> m_keyFocus;
};

} // namespace z3
