/*
 * Tests check WarningPresenter over a WarningLayout of two button rectangles and a message
 * rectangle, with hover kept in a WarningHover shared by successive presenters. A release answers
 * with the 1-based number of the button under it, while hoveredEntry reports a 0-based entry.
 * Because the hover lives outside the presenter, a new warning starts with the last hover until
 * the pointer moves. Keys alternate focus between the two buttons, and only a focused button
 * answers.
 */
#include "core/popups/WarningPresenter.h"

#include <gtest/gtest.h>

namespace z3 {
namespace {

// The test skin's layout: two buttons side by side under the message.
WarningLayout testLayout()
{
    // Each entry is x, y, width, height and a name. Entries 0 and 1 are the buttons and entry 2 is
    // the message.
    return {{{20, 90, 100, 40, "W0"}, {180, 90, 100, 40, "W1"}, {20, 20, 260, 50, "W2"}}};
}

TEST(LeftButtonWarning, ReleaseOnAButtonAnswersAndNowhereElse)
{
    WarningLayout overlapping = testLayout();
    overlapping[1] = {100, 90, 100, 40, "W1"}; // overlaps the first on x 100..119
    WarningLayout missingKeys{};
    const struct {
        const char* name;
        WarningLayout layout;
        int32_t x;
        int32_t y;
        // The first button spans x 20..119 and y 90..129, so (119, 129) hits it and (120, 100)
        // misses. Where the buttons overlap, the first entry wins, and an empty layout hits
        // nothing.
        std::optional<int> result;
    } cases[] = {
        {"first button", testLayout(), 20, 90, 1},
        {"first button, last pixel", testLayout(), 119, 129, 1},
        {"second button", testLayout(), 250, 100, 2},
        {"right of the first", testLayout(), 120, 100, std::nullopt},
        {"message", testLayout(), 100, 40, std::nullopt},
        {"background", testLayout(), 5, 140, std::nullopt},
        {"overlap counts as the first", overlapping, 110, 100, 1},
        {"missing keys", missingKeys, 0, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        // A fresh hover per case keeps one case's state from leaking into the next.
        WarningHover hover;
        WarningPresenter warning(c.layout, hover);
        EXPECT_EQ(warning.buttonReleased(c.x, c.y), c.result) << c.name;
    }
}

TEST(LeftButtonWarning, HoverCarriesOverToTheNextWarningUntilThePointerMoves)
{
    const WarningLayout layout = testLayout();
    WarningHover hover;
    {
        // The inner scope destroys the first presenter before the second is built, so only the
        // WarningHover carries the hover across.
        WarningPresenter first(layout, hover);
        EXPECT_FALSE(first.hoveredEntry());
        // (200, 100) lies in the second button, entry 1.
        EXPECT_TRUE(first.pointerMoved(200, 100));
        EXPECT_EQ(first.hoveredEntry(), 1);
        EXPECT_FALSE(first.pointerMoved(210, 110)); // same button: no repaint
    }
    WarningPresenter second(layout, hover);
    EXPECT_EQ(second.hoveredEntry(), 1); // shown hovered before any move
    // The pointer is on the entry already hovered, so nothing needs repainting.
    EXPECT_FALSE(second.pointerMoved(200, 100));
    EXPECT_TRUE(second.pointerMoved(5, 5));
    EXPECT_FALSE(second.hoveredEntry());
    EXPECT_TRUE(second.pointerMoved(30, 100));
    EXPECT_EQ(second.hoveredEntry(), 0);

    // A carried-over hover does not answer for a release elsewhere.
    WarningPresenter third(layout, hover);
    EXPECT_EQ(third.hoveredEntry(), 0);
    // A release on the message answers nothing and also clears the carried hover.
    EXPECT_FALSE(third.buttonReleased(100, 40));
    EXPECT_FALSE(third.hoveredEntry());
}

TEST(LeftButtonWarning, KeysFocusAButtonAndOnlyAFocusedButtonAnswers)
{
    const WarningLayout layout = testLayout();
    WarningHover hover;
    WarningPresenter presenter(layout, hover);
    // The first focusOtherButton focuses kContinue, the next kCancel, and the third returns to
    // kContinue.
    EXPECT_EQ(presenter.activateFocused(), std::nullopt); // a stray Enter answers nothing
    presenter.focusOtherButton();
    EXPECT_EQ(presenter.activateFocused(), WarningPresenter::kContinue);
    presenter.focusOtherButton();
    EXPECT_EQ(presenter.activateFocused(), WarningPresenter::kCancel);
    presenter.focusOtherButton();
    EXPECT_EQ(presenter.focusedButton(), WarningPresenter::kContinue);
}

} // namespace
} // namespace z3
