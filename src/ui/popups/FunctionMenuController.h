#pragma once

#include "core/popups/FunctionMenuPresenter.h"
#include "core/popups/WarningPresenter.h"
#include "ui/main/FunctionMenuPort.h"
#include "ui/main/MainWindowContext.h"
#include "ui/popups/SkinnedMenuWindow.h"

#include <QObject>
#include <QPointer>
#include <memory>

namespace z3 {

// Runs the function menu windows over a FunctionMenuPresenter: opens the
// menu at the anchor, shows, moves and closes the advanced menu as the
// presenter says, and closes both after a choice, asking the main window to
// repaint its labels at once. At most one function menu exists; it owns its
// advanced menu, and the main window owns it, so neither outlives the main
// window. Both also close when the main window is hidden or minimised.
// User-interface thread only.
class FunctionMenuController final : public QObject, public FunctionMenuPort {
    Q_OBJECT
public:
    explicit FunctionMenuController(const MainWindowContext& context);
    ~FunctionMenuController() override;

    bool confirmLeftButtonWarning(QRect anchor) override;
    void openFunctionMenu(int button, QRect anchor) override;
    void closeMenus() override;
    bool menuOpen() const override;
    void menuKeyPressed(int key) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Pointer handlers of the function menu and advanced menu windows
    // numbered `generation`: a closed window waiting for its deletion never
    // drives the menus that replaced it.
    SkinnedMenuWindow::Handlers menuHandlers(int generation);
    SkinnedMenuWindow::Handlers advancedHandlers(int generation);
    void menuMoved(QPoint at);
    void menuPressed();
    void menuReleased(QPoint at);
    void advancedMoved(QPoint at);
    void advancedPressed();
    void advancedReleased(QPoint at);
    // The menus' keys (the function menu keeps the keyboard while the
    // advanced menu shows): arrows, Enter and Space choose, Escape leaves
    // the advanced menu or closes both; the main window then has the
    // keyboard again.
    void menuKey(int key);

    // Brings the windows in line with the presenter's state.
    void showState();
    void openAdvancedMenu(const AdvancedMenuPlacement& placement);
    void closeAdvancedMenu();
    // A choice was stored: both menus go, the main window shows the label.
    void finish();

    QStringList advancedLabels(const MenuCategory& category, int32_t rows) const;

    MainWindowContext m_context;
    std::shared_ptr<WarningHover> m_warningHover = std::make_shared<WarningHover>();
    std::unique_ptr<FunctionMenuPresenter> m_presenter;
    QPointer<SkinnedMenuWindow> m_menu;
    QPointer<SkinnedMenuWindow> m_advanced;
    int32_t m_advancedCategoryRow = 0; // menu row of the advanced menu shown, 0 for none
    int m_menuGeneration = 0;          // numbers the windows; closing moves it on too
    int m_advancedGeneration = 0;
};

} // namespace z3
