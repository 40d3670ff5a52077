/*
 * Tracks pointer and keyboard state for the left-button warning dialog and maps window points to
 * its two buttons through the warning layout. The hover pair lives outside the presenter, so its
 * values carry from one warning to the next. pointerMoved updates that pair, and buttonReleased
 * reuses the update so that the release point decides the answer.
 */
#include "core/popups/WarningPresenter.h"

namespace z3 {

WarningPresenter::WarningPresenter(const WarningLayout& layout, WarningHover& hover)
    : m_layout(layout)
    , m_hover(hover)
{ }

std::optional<int> WarningPresenter::hoveredEntry() const
{
    // Results 1 and 2 map to layout entries 0 and 1; kNone and the initial 0 give no hover look.
    if (m_hover.hover == kContinue || m_hover.hover == kCancel)
        return m_hover.hover - 1;
    return std::nullopt;
}

bool WarningPresenter::pointerMoved(int32_t x, int32_t y)
{
    m_hover.hover = buttonAt(x, y);
    // lastHover outlives the presenter, so a first move onto the button already hovered in an
    // earlier warning causes no repaint.
    if (m_hover.hover == m_hover.lastHover)
        return false;
    m_hover.lastHover = m_hover.hover;
    return true;
}

std::optional<int> WarningPresenter::buttonReleased(int32_t x, int32_t y)
{
    pointerMoved(x, y);
    if (m_hover.hover == kContinue || m_hover.hover == kCancel)
        return m_hover.hover;
    return std::nullopt;
}

void WarningPresenter::focusOtherButton()
{
    // An empty focus is not kContinue, so the first press focuses kContinue; after that the focus
    // alternates.
    m_keyFocus = m_keyFocus == kContinue ? kCancel : kContinue;
}

int32_t WarningPresenter::buttonAt(int32_t x, int32_t y) const
{
    // Continue is tested before Cancel, so a point inside both buttons answers Continue.
    if (m_layout[warning_region::kContinue].contains(x, y))
        return kContinue;
    if (m_layout[warning_region::kCancel].contains(x, y))
        return kCancel;
    return kNone;
}

} // namespace z3
