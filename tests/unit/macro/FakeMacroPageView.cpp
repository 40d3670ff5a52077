/*
 * Records each menu position, then runs any preset choice on menuTarget, as a user's pick would.
 */
#include "FakeMacroPageView.h"

#include "core/macro/EventList.h"

namespace z3::test {

void FakeMacroPageView::showEventListMenu(int x, int y)
{
    menusShown.emplace_back(x, y);
    if (menuChoice && menuTarget != nullptr)
        menuTarget->runCommand(*menuChoice);
}

} // namespace z3::test
