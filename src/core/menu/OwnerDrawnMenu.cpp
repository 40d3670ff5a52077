#include "core/menu/OwnerDrawnMenu.h"

#include <limits>

namespace z3::owner_drawn_menu {
namespace {

// One channel's step per line: the difference spread over the rows, in
// floating point, truncated toward zero.
int channelStep(uint8_t start, uint8_t end, int rows)
{
    return static_cast<int>((static_cast<double>(end) - static_cast<double>(start)) / rows);
}

uint8_t channelAt(uint8_t start, int step, int line)
{
    return static_cast<uint8_t>((start + step * line) & 0xFF);
}

} // namespace

ItemSize measureItem(ItemKind kind, size_t textUnits)
{
    if (kind == ItemKind::Separator)
        return {0, kSeparatorHeight};
    constexpr size_t kMaxUnits = static_cast<size_t>(std::numeric_limits<int>::max() / kPixelsPerCharacter);
    const size_t units = textUnits < kMaxUnits ? textUnits : kMaxUnits;
    return {static_cast<int>(units) * kPixelsPerCharacter, kItemHeight};
}

std::vector<Fill> selectedItem(Rect item)
{
    std::vector<Fill> fills;
    if (item.right <= item.left || item.bottom <= item.top)
        return fills;
    // The outline: four one-pixel edges of the item.
    fills.push_back({{item.left, item.top, item.right, item.top + 1}, kSelectedOutline});
    fills.push_back({{item.left, item.bottom - 1, item.right, item.bottom}, kSelectedOutline});
    fills.push_back({{item.left, item.top, item.left + 1, item.bottom}, kSelectedOutline});
    fills.push_back({{item.right - 1, item.top, item.right, item.bottom}, kSelectedOutline});

    const Rect inner{item.left + 1, item.top + 1, item.right - 1, item.bottom - 1};
    const int rows = inner.bottom - inner.top;
    // Without an inside there is nothing to divide the colour range by.
    if (rows <= 0 || inner.right <= inner.left)
        return fills;
    const int red = channelStep(kGradientStart.red, kGradientEnd.red, rows);
    const int green = channelStep(kGradientStart.green, kGradientEnd.green, rows);
    const int blue = channelStep(kGradientStart.blue, kGradientEnd.blue, rows);
    for (int line = 0; line < rows; ++line) {
        const Rgb colour{channelAt(kGradientStart.red, red, line),
            channelAt(kGradientStart.green, green, line), channelAt(kGradientStart.blue, blue, line)};
        fills.push_back({{inner.left, inner.top + line, inner.right, inner.top + line + 1}, colour});
    }
    return fills;
}

std::vector<Fill> separatorFrame(Rect item)
{
    const Rect frame{item.left + kSeparatorIndent, item.top, item.right, item.bottom};
    std::vector<Fill> fills;
    if (frame.right <= frame.left || frame.bottom <= frame.top)
        return fills;
    // Top and left edges first, then right and bottom, so that the latter win
    // where they meet.
    fills.push_back({{frame.left, frame.top, frame.right - 1, frame.top + 1}, kSeparatorTopLeft});
    fills.push_back({{frame.left, frame.top, frame.left + 1, frame.bottom - 1}, kSeparatorTopLeft});
    fills.push_back({{frame.right - 1, frame.top, frame.right, frame.bottom}, kSeparatorBottomRight});
    fills.push_back({{frame.left, frame.bottom - 1, frame.right, frame.bottom}, kSeparatorBottomRight});
    // Drop the empty edges of a thin frame (a 1-pixel item has no left column).
    std::erase_if(
        fills, [](const Fill& f) { return f.rect.right <= f.rect.left || f.rect.bottom <= f.rect.top; });
    return fills;
}

} // namespace z3::owner_drawn_menu
