#include "core/window/MainPresenter.h"

#include "core/a11y/WindowAccessibleTree.h"
#include "core/config/ConfigRules.h"
#include "core/config/FunctionCodes.h"
#include "core/skin/LayoutRegions.h"
#include "core/text/UserTexts.h"

namespace z3 {

void MainPresenter::pointerMoved(int32_t x, int32_t y)
{
    const int32_t lastMain
        = page() == Page::Main ? main_region::kLastHitOnMainPage : main_region::kLastShared;
    m_hover.main = hitTest(m_layouts.main, lastMain, x, y);
    m_hover.colour = hitTest(m_layouts.colour, colour_region::kLastHit, x, y);
    m_hover.advanced = hitTest(m_layouts.advanced, advanced_region::kLastHit, x, y);

    // One synchronous repaint per layout whose hover changed, in this order,
    // so what is drawn follows the pointer without waiting for the queue.
    for (auto member : {&Hover::main, &Hover::colour, &Hover::advanced}) {
        if (m_hover.*member != m_painted.*member) {
            m_view.repaintNow();
            m_painted.*member = m_hover.*member;
        }
    }
}

void MainPresenter::pressed(int32_t x, int32_t y)
{
    pointerMoved(x, y);
    pressHovered();
    dropStaleFocus();
}

void MainPresenter::pressHovered()
{
    if (m_hover.main != kNoRegion || m_hover.colour != kNoRegion || m_hover.advanced != kNoRegion) {
        m_pressed = true;
        m_view.invalidate();
    }
    switch (page()) {
    case Page::Main:
        pressOnMain();
        break;
    case Page::Advanced:
        pressOnAdvanced();
        break;
    case Page::Colour:
        pressOnColour();
        break;
    }
}

void MainPresenter::pressOnMain()
{
    // A press anywhere closes an open function menu first; a press on
    // another button then opens its own.
    m_view.closeMenus();
    const int32_t h = m_hover.main;
    switch (h) {
    case main_region::kAdvancedTab:
        return showPage(Page::Advanced);
    case main_region::kColourTab:
        return showPage(Page::Colour);
    case main_region::kImportProfile:
        if (const auto path = m_fileChooser->chooseOpenFile(FileChooser::Kind::Profile, m_dataDirectory)) {
            m_commands.importProfile(*path);
            m_view.invalidate();
        }
        return;
    case main_region::kExportProfile:
        if (const auto path = m_fileChooser->chooseSaveFile(FileChooser::Kind::Profile, m_dataDirectory))
            m_commands.exportProfile(*path);
        return;
    case main_region::kSave:
        m_commands.saveProfile();
        m_view.invalidate();
        return;
    case main_region::kWheelOff:
    case main_region::kWheelOn:
        m_model.wheelStatus = h - main_region::kWheelOff;
        return;
    case kNoRegion:
        return m_view.startDrag();
    default:
        break;
    }
    if (h >= main_region::kFirstButton && h <= main_region::kLastButton)
        return openFunctionMenu(h);
    pressDpiRegion(m_model, h);
}

void MainPresenter::openFunctionMenu(int32_t region)
{
    const int button = region - main_region::kFirstButton + 1;
    m_model.editedButtonSlot = region;
    const HitRegion& r = m_layouts.main[static_cast<size_t>(region)];
    const PixelRect anchor = r.rect();

    // Warn when the edited button is the only one left with the left click.
    bool warn = true;
    for (int n = 1; n <= kButtonCount; ++n)
        if (n != button && m_model.buttonFunctionCode[n] == kLeftClickCode)
            warn = false;
    if (warn && !m_view.confirmLeftButtonWarning(anchor))
        return;
    m_view.openFunctionMenu(button, anchor);
}

void MainPresenter::stopMacroRecording()
{
    // A hidden or minimised window loses its keyboard grab.
    m_macroPage->stopRecording();
}

void MainPresenter::pressOnAdvanced()
{
    if (m_hover.main == main_region::kMainTab)
        return showPage(Page::Main);
    if (m_hover.main == main_region::kColourTab)
        return showPage(Page::Colour);
    if (m_hover.advanced != kNoRegion)
        return m_macroPage->pressButton(m_hover.advanced);
    if (m_hover.main == kNoRegion)
        m_view.startDrag();
}

void MainPresenter::pressOnColour()
{
    if (m_hover.main == main_region::kMainTab)
        return showPage(Page::Main);
    if (m_hover.main == main_region::kAdvancedTab)
        return showPage(Page::Advanced);
    if (m_hover.colour >= colour_region::kFirstLedMode && m_hover.colour <= colour_region::kLastLedMode) {
        // Shown at once; the mouse gets it with the next apply.
        m_model.ledStatus = static_cast<uint8_t>(m_hover.colour - colour_region::kFirstLedMode);
        return;
    }
    if (m_hover.colour == kNoRegion && m_hover.main == kNoRegion)
        m_view.startDrag();
}

void MainPresenter::showPage(Page target)
{
    const Page from = page();
    if (target == from)
        return;
    m_model.currentPage = target;
    switch (target) {
    case Page::Main:
        m_workers.startPromptBlink();
        if (from == Page::Advanced)
            m_macroPage->destroyControls();
        m_view.invalidate();
        break;
    case Page::Advanced:
        m_view.invalidate();
        m_macroPage->createControls();
        m_view.repaintNow();
        m_macroPage->refillMacroList();
        m_view.repaintNow();
        break;
    case Page::Colour:
        m_workers.startLedPreview();
        if (from == Page::Advanced)
            m_macroPage->destroyControls();
        m_view.invalidate();
        break;
    }
}

void MainPresenter::modalDialogEnded()
{
    if (!m_pressed)
        return;
    m_pressed = false;
    m_view.invalidate();
}

void MainPresenter::released(int32_t x, int32_t y)
{
    pointerMoved(x, y);
    releaseHovered();
    dropStaleFocus();
}

void MainPresenter::releaseHovered()
{
    m_pressed = false;
    m_view.invalidate();
    const int32_t h = m_hover.main;
    if (h >= main_region::kFirstProfile && h <= main_region::kLastProfile) {
        m_commands.selectProfile(h - main_region::kFirstProfile + 1);
        m_view.invalidate();
        return;
    }
    switch (h) {
    case main_region::kStoreLevelAndHide:
        // The window goes away under the pointer: forget the hover, so it is
        // not drawn hovered when it comes back.
        m_hover.main = kNoRegion;
        m_commands.storeLevelAndReloadApplied();
        stopMacroRecording();
        m_view.hideToTray();
        m_view.invalidate();
        break;
    case main_region::kApply:
        m_commands.apply();
        break;
    case main_region::kReset:
        // A reset replaces all five profiles and the macros: asked first.
        if (!m_view.confirm(text::kResetQuestion))
            break;
        m_commands.resetToDefaults();
        if (page() == Page::Advanced)
            m_macroPage->refillMacroList();
        m_view.invalidate();
        break;
    case main_region::kMinimise:
        m_hover.main = kNoRegion;
        // Without a window manager nothing hides the window: the recording
        // ends here, as it does when the window is hidden.
        stopMacroRecording();
        m_view.minimise();
        break;
    case main_region::kHideToTray:
        m_hover.main = kNoRegion;
        stopMacroRecording();
        m_view.hideToTray();
        break;
    default:
        break;
    }
}

AccessibleTree MainPresenter::focusTree() const
{
    WindowViewState view;
    view.page = page();
    view.focus = m_focus;
    return windowAccessibleTree(m_layouts, m_model, view);
}

bool MainPresenter::keyPressed(FocusKey key)
{
    if (key == FocusKey::Activate)
        return m_focus && activate(*m_focus);
    if (key == FocusKey::Escape)
        return false;
    const std::optional<RegionRef> to = moveFocus(focusTree(), m_focus, key);
    if (to != m_focus) {
        m_focus = to;
        m_view.invalidate();
    }
    return to.has_value();
}

bool MainPresenter::setFocus(const RegionRef& region)
{
    const AccessibleTree tree = focusTree();
    const AccessibleNode* node = findNode(tree, region);
    if (node == nullptr || !takesFocus(*node))
        return false;
    if (m_focus != region) {
        m_focus = region;
        m_view.invalidate();
    }
    return true;
}

bool MainPresenter::activate(const RegionRef& region)
{
    const AccessibleTree tree = focusTree();
    const AccessibleNode* node = findNode(tree, region);
    if (node == nullptr || node->states.disabled || node->action == AccessibleAction::None)
        return false;

    // A click on the region alone: only its layout has it under the
    // "pointer" while the press and the release run.
    const Hover pointer = m_hover;
    Hover clicked;
    switch (region.layout) {
    case RegionLayout::Main:
        clicked.main = region.index;
        break;
    case RegionLayout::Colour:
        clicked.colour = region.index;
        break;
    case RegionLayout::Advanced:
        clicked.advanced = region.index;
        break;
    case RegionLayout::Control:
    case RegionLayout::MenuRow:
    case RegionLayout::Warning:
        return false;
    }
    m_hover = clicked;
    pressHovered();
    releaseHovered();
    // The pointer has not moved; a release that hid the window forgets it.
    const bool forgotten = m_hover.main == kNoRegion && clicked.main != kNoRegion;
    m_hover = pointer;
    if (forgotten)
        m_hover.main = kNoRegion;
    dropStaleFocus();
    m_view.invalidate();
    return true;
}

void MainPresenter::dropStaleFocus()
{
    // A page switch keeps the focus on the tab; a focus that is no longer on
    // the page (or now disabled) goes, so no ring is drawn where nothing
    // can take it.
    if (!m_focus)
        return;
    const AccessibleTree tree = focusTree();
    const AccessibleNode* focused = findNode(tree, *m_focus);
    if (focused == nullptr || !takesFocus(*focused)) {
        m_focus.reset();
        m_view.invalidate();
    }
}

} // namespace z3
