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

std::vector<Fill> selectedItem(PixelRect item)
{
    std::vector<Fill> fills;
    if (item.isEmpty())
        return fills;
    const int64_t left = item.x;
    const int64_t top = item.y;
    const int64_t right = item.right();
    const int64_t bottom = item.bottom();
    // The outline: four one-pixel edges of the item.
    fills.push_back({PixelRect::fromEdges(left, top, right, top + 1), kSelectedOutline});
    fills.push_back({PixelRect::fromEdges(left, bottom - 1, right, bottom), kSelectedOutline});
    fills.push_back({PixelRect::fromEdges(left, top, left + 1, bottom), kSelectedOutline});
    fills.push_back({PixelRect::fromEdges(right - 1, top, right, bottom), kSelectedOutline});

    const PixelRect inner = PixelRect::fromEdges(left + 1, top + 1, right - 1, bottom - 1);
    // Without an inside there is nothing to divide the colour range by.
    if (inner.isEmpty())
        return fills;
    const int rows = inner.height;
    const int red = channelStep(kGradientStart.red, kGradientEnd.red, rows);
    const int green = channelStep(kGradientStart.green, kGradientEnd.green, rows);
    const int blue = channelStep(kGradientStart.blue, kGradientEnd.blue, rows);
    for (int line = 0; line < rows; ++line) {
        const Rgb colour{channelAt(kGradientStart.red, red, line),
            channelAt(kGradientStart.green, green, line), channelAt(kGradientStart.blue, blue, line)};
        fills.push_back({{inner.x, inner.y + line, inner.width, 1}, colour});
    }
    return fills;
}

std::vector<Fill> separatorFrame(PixelRect item)
{
    const PixelRect frame
        = PixelRect::fromEdges(int64_t{item.x} + kSeparatorIndent, item.y, item.right(), item.bottom());
    std::vector<Fill> fills;
    if (frame.isEmpty())
        return fills;
    const int64_t left = frame.x;
    const int64_t top = frame.y;
    const int64_t right = frame.right();
    const int64_t bottom = frame.bottom();
    // Top and left edges first, then right and bottom, so that the latter win
    // where they meet.
    fills.push_back({PixelRect::fromEdges(left, top, right - 1, top + 1), kSeparatorTopLeft});
    fills.push_back({PixelRect::fromEdges(left, top, left + 1, bottom - 1), kSeparatorTopLeft});
    fills.push_back({PixelRect::fromEdges(right - 1, top, right, bottom), kSeparatorBottomRight});
    fills.push_back({PixelRect::fromEdges(left, bottom - 1, right, bottom), kSeparatorBottomRight});
    // Drop the empty edges of a thin frame (a 1-pixel item has no left column).
    std::erase_if(fills, [](const Fill& f) { return f.rect.isEmpty(); });
    return fills;
}

} // namespace z3::owner_drawn_menu
