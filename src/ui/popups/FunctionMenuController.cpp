/*
 * Drives the skinned function menu and its advanced submenu for one main-window button.
 * openFunctionMenu builds a FunctionMenuPresenter and a SkinnedMenuWindow. The window's pointer
 * and key events come back through generation-checked handlers to the presenter, and showState
 * mirrors the presenter's hover, press and advanced-menu placement into the windows. When the
 * presenter reports a choice, finish closes both menus and asks for a repaint. An event filter on
 * the main window closes the menus when that window hides, closes or is minimised.
 */
#include "FunctionMenuController.h"

#include "FunctionMenu.h"
#include "SkinnedMenuWindow.h"
#include "WarningDialog.h"
#include "core/config/ConfigModel.h"
#include "core/macro/MacroStore.h"
#include "core/skin/LayoutRegions.h"
#include "core/skin/SkinFiles.h"
#include "core/skin/SkinLayouts.h"
#include "core/text/UserTexts.h"
#include "platform/skin/LabelFont.h"
#include "platform/skin/PopupPainting.h"
#include "platform/skin/SkinPicture.h"
#include "platform/text/QtText.h"
#include "ui/common/ScreenPlacement.h"

#include <QEvent>
#include <QWidget>

namespace z3 {
namespace {

const QString kFunctionMenuTitle = QStringLiteral("MainMenuDlg");
const QString kAdvancedMenuTitle = QStringLiteral("SubMenuDlg");
constexpr int32_t kFirstCategoryRow = 7; // rows 7..10 open the advanced menu

SkinnedMenuWindow::Pictures picturesOf(const QString& dir, const skin_files::PagePictures& names)
{
    // The page's normal, hover and pressed pictures, each resolved in the skins folder.
    return {skinFilePath(dir, names.normal), skinFilePath(dir, names.over), skinFilePath(dir, names.down)};
}

// Hides a window at once (no more input or focus) and frees it once the
// event that may be running in it has returned.
void dispose(QPointer<SkinnedMenuWindow>& window)
{
    if (window) {
        window->hide();
        window->deleteLater();
    }
    // Cleared at once because deleteLater keeps the object alive until control returns to the
    // event loop, and the pointer would stay non-null until then.
    window.clear();
}

} // namespace

std::unique_ptr<FunctionMenuPort> createFunctionMenu(const MainWindowContext& context)
{
    return std::make_unique<FunctionMenuController>(context);
}

FunctionMenuController::FunctionMenuController(const MainWindowContext& context)
    : m_context(context)
{
    // Watching the main window lets eventFilter close the menus on hide, close or minimise.
    m_context.window.installEventFilter(this);
}

FunctionMenuController::~FunctionMenuController()
{
    // The windows call back into this object: they go with it.
    delete m_advanced.data();
    // The advanced menu is a child of the function menu, so it goes first; a pointer that disposal
    // or Qt already cleared deletes nothing.
    delete m_menu.data();
}

bool FunctionMenuController::confirmLeftButtonWarning(QRect anchor)
{
    // Only locals after ask(): the main window, and this object with it,
    // may be destroyed while the dialog runs (the mouse unplugged).
    auto* dialog = new WarningDialog(
        &m_context.window, m_context.layouts.warning, m_warningHover, m_context.skinsDirectory);
    // The guard becomes null if the dialog is destroyed with its parent while ask() runs, so the
    // delete below then does nothing.
    const QPointer<WarningDialog> guard(dialog);
    if (!dialog->canRun()) {
        // A warning that cannot be shown does not stand in the way.
        delete dialog;
        return true;
    }
    // placeBeside is asked for a spot below the anchor, starting one pixel under its bottom-left
    // corner.
    dialog->move(placeBeside(anchor, anchor.bottomLeft() + QPoint(0, 1), dialog->size(), PopupSide::Below));
    const int result = dialog->ask();
    delete guard.data();
    // Any result other than kContinue counts as a refusal.
    return result == WarningPresenter::kContinue;
}

void FunctionMenuController::openFunctionMenu(int button, QRect anchor)
{
    // Any earlier menu is closed first, so at most one exists.
    closeMenus();
    // A button number outside the OneBased range opens nothing, and the old menu is already closed
    // by then.
    if (!OneBased<int, kButtonCount>::contains(button))
        return;
    const QString& dir = m_context.skinsDirectory;
    // The menu rows are derived from the width and height of the menu mask picture.
    const QSize mask = SkinPicture::size(skinFilePath(dir, skin_files::kMenuMask));
    const MenuRows rows = MenuRows::functionMenu(mask.width(), mask.height());
    if (rows.isEmpty())
        return; // a skin without a usable menu mask has no menu to show
    const QSize advancedMask = SkinPicture::size(skinFilePath(dir, skin_files::kAdvancedMenuMask));
    // Records the slot that will receive the choice; e.g. button 1 maps to
    // main_region::kFirstButton.
    m_context.model.editedButtonSlot = main_region::kFirstButton + button - 1;
    // The presenter also gets the advanced mask's size, used to place the advanced menu, and the
    // macro count.
    m_presenter = std::make_unique<FunctionMenuPresenter>(
        m_context.model, button, rows, advancedMask.width(), advancedMask.height(), m_context.macros.count());

    QStringList labels;
    // Labels are indexed from 1 by row, so functionLabels must hold at least rowCount + 1 entries;
    // index 0 is not read here.
    for (int32_t row = 1; row <= rows.rowCount; ++row)
        labels << QString::fromStdString(m_context.layouts.functionLabels[static_cast<size_t>(row)]);
    m_menu = new SkinnedMenuWindow(&m_context.window, kFunctionMenuTitle, picturesOf(dir, skin_files::kMenu),
        rows, labels, menuHandlers(++m_menuGeneration));
    m_menu->setFont(labelFont(m_context.language));
    m_menu->setFirstSubmenuRow(kFirstCategoryRow);
    m_menu->setAccessibleName(qText(text::in(m_context.language, text::kFunctionMenuName)));
    m_menu->move(placeBeside(anchor, anchor.bottomLeft() + QPoint(0, 1), m_menu->size(), PopupSide::Below));
    m_menu->show();
    // Activating the menu gives it the keyboard, so keys reach menuKey through its handlers.
    m_menu->activateWindow();
}

void FunctionMenuController::closeMenus()
{
    // The generation moves on first, so every handler of the closing windows becomes a no-op while
    // those windows wait for deletion.
    ++m_menuGeneration;
    closeAdvancedMenu();
    dispose(m_menu);
    // The presenter goes last; every handler checks for it before use.
    m_presenter.reset();
}

bool FunctionMenuController::menuOpen() const
{
    // A menu that has been disposed or hidden counts as closed.
    return m_menu && m_menu->isVisible();
}

void FunctionMenuController::menuKeyPressed(int key)
{
    if (menuOpen())
        menuKey(key);
}

bool FunctionMenuController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_context.window && m_menu) {
        // Minimising arrives as a window state change and is checked against the new state.
        const bool minimised = event->type() == QEvent::WindowStateChange && m_context.window.isMinimized();
        if (event->type() == QEvent::Hide || event->type() == QEvent::Close || minimised)
            closeMenus();
    }
    // Events are never consumed, so the main window still receives every one.
    return QObject::eventFilter(watched, event);
}

SkinnedMenuWindow::Handlers FunctionMenuController::menuHandlers(int generation)
{
    // Each handler compares its captured generation with the current one when it is called; e.g. a
    // window built as generation 3 stops acting once closeMenus moves the number to 4.
    const auto current = [this, generation] { return generation == m_menuGeneration; };
    return {[this, current](QPoint at) {
                if (current())
                    menuMoved(at);
            },
        [this, current] {
            if (current())
                menuPressed();
        },
        [this, current](QPoint at) {
            if (current())
                menuReleased(at);
        },
        [this, current](int key) {
            if (current())
                menuKey(key);
        }};
}

SkinnedMenuWindow::Handlers FunctionMenuController::advancedHandlers(int generation)
{
    const auto current = [this, generation] { return generation == m_advancedGeneration; };
    return {[this, current](QPoint at) {
                if (current())
                    advancedMoved(at);
            },
        [this, current] {
            if (current())
                advancedPressed();
        },
        [this, current](QPoint at) {
            if (current())
                advancedReleased(at);
        },
        {}}; // keys go to the function menu, which keeps the keyboard
}

void FunctionMenuController::menuMoved(QPoint at)
{
    // A redraw happens only when the move changed the presenter's state.
    if (m_presenter && m_presenter->pointerMoved(at.x(), at.y()))
        showState();
}

void FunctionMenuController::menuPressed()
{
    if (!m_presenter)
        return;
    m_presenter->buttonPressed();
    showState();
}

void FunctionMenuController::menuReleased(QPoint at)
{
    if (!m_presenter)
        return;
    // A true result means the release made a choice; otherwise the new press state is drawn.
    if (m_presenter->buttonReleased(at.x(), at.y()))
        finish();
    else
        showState();
}

void FunctionMenuController::menuKey(int key)
{
    if (!m_presenter)
        return;
    using Key = FunctionMenuPresenter::Key;
    std::optional<Key> menuKey;
    switch (key) {
    case Qt::Key_Up:
        menuKey = Key::Up;
        break;
    case Qt::Key_Down:
        menuKey = Key::Down;
        break;
    case Qt::Key_Right:
        menuKey = Key::Right;
        break;
    case Qt::Key_Left:
        menuKey = Key::Left;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        menuKey = Key::Choose;
        break;
    case Qt::Key_Escape:
        // Inside the advanced menu, Escape is handled as Left instead of closing both menus.
        if (m_presenter->keyboardInAdvanced()) {
            menuKey = Key::Left;
            break;
        }
        closeMenus();
        // The main window takes the keyboard back once the menus are gone.
        m_context.window.activateWindow();
        return;
    default:
        // Other keys are ignored and cause no redraw.
        return;
    }
    // A true result means the key made a choice.
    if (m_presenter->keyPressed(*menuKey)) {
        finish();
        m_context.window.activateWindow();
        return;
    }
    showState();
}

void FunctionMenuController::advancedMoved(QPoint at)
{
    if (m_presenter && m_presenter->advancedPointerMoved(at.x(), at.y()))
        showState();
}

void FunctionMenuController::advancedPressed()
{
    if (!m_presenter)
        return;
    m_presenter->advancedButtonPressed();
    showState();
}

void FunctionMenuController::advancedReleased(QPoint at)
{
    if (!m_presenter)
        return;
    if (m_presenter->advancedButtonReleased(at.x(), at.y()))
        finish();
    else
        showState();
}

void FunctionMenuController::showState()
{
    // There is nothing to show before a menu opens or after closeMenus.
    if (!m_presenter || !m_menu)
        return;
    m_menu->setState(m_presenter->hoverRow(), m_presenter->pressed());
    const auto& placement = m_presenter->advancedMenu();
    // Row 0 stands for no advanced menu, the same as the idle value of m_advancedCategoryRow.
    const int32_t wanted = placement ? placement->category.menuRow : 0;
    // The advanced menu follows the hovered category row; at each change of
    // row the presenter starts a fresh one, with nothing hovered or pressed.
    if (wanted != m_advancedCategoryRow)
        closeAdvancedMenu();
    // This runs after any close above, so a change of category replaces the window in the same
    // pass.
    if (placement && !m_advanced)
        openAdvancedMenu(*placement);
    if (m_advanced)
        m_advanced->setState(m_presenter->advancedHoverRow(), m_presenter->advancedPressed());
}

void FunctionMenuController::openAdvancedMenu(const AdvancedMenuPlacement& placement)
{
    // The function menu is the parent, so the advanced menu is deleted along with it.
    m_advanced = new SkinnedMenuWindow(m_menu, kAdvancedMenuTitle,
        picturesOf(m_context.skinsDirectory, skin_files::kAdvancedMenu), placement.rows,
        advancedLabels(placement.category, placement.rows.rowCount),
        advancedHandlers(++m_advancedGeneration));
    m_advanced->setFont(labelFont(m_context.language));
    m_advancedCategoryRow = placement.category.menuRow;
    m_advanced->setAccessibleName(qText(text::in(m_context.language, text::kAdvancedMenuName)));
    const QRect menu = m_menu->geometry();
    // The placement's x and y are offsets from the function menu's top-left corner; e.g. a menu at
    // (200, 100) with a placement of (90, 20) asks for (290, 120), on the right side.
    m_advanced->move(placeBeside(
        menu, menu.topLeft() + QPoint(placement.x, placement.y), m_advanced->size(), PopupSide::Right));
    // Beside the function menu, which keeps the keyboard focus.
    m_advanced->setAttribute(Qt::WA_ShowWithoutActivating);
    m_advanced->show();
}

void FunctionMenuController::closeAdvancedMenu()
{
    // Bumping the generation first silences the closing window's handlers.
    ++m_advancedGeneration;
    dispose(m_advanced);
    m_advancedCategoryRow = 0;
}

void FunctionMenuController::finish()
{
    closeMenus();
    // The repaint callback may be empty, and is then skipped.
    if (m_context.repaintWindow)
        m_context.repaintWindow();
}

QStringList FunctionMenuController::advancedLabels(const MenuCategory& category, int32_t rows) const
{
    QStringList labels;
    for (int32_t row = 1; row <= rows; ++row) {
        if (category.macros) {
            // Macro rows map to records from 0; e.g. row 1 shows the name of record 0.
            const MacroRecord record = m_context.macros.record(row - 1);
            const auto name = record.nameView();
            // Names are UTF-16 and are read with their explicit length.
            labels << QString::fromUtf16(name.data(), static_cast<qsizetype>(name.size()));
        } else {
            const auto code = static_cast<size_t>(category.code(row));
            // A code past the end of functionLabels gets an empty label instead of being read out
            // of range.
            labels << (code < m_context.layouts.functionLabels.size()
                    ? QString::fromStdString(m_context.layouts.functionLabels[code])
                    : QString());
        }
    }
    return labels;
}

} // namespace z3
