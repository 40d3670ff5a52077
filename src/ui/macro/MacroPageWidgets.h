#pragma once

#include "core/i18n/Language.h"
#include "core/macro/EventList.h"
#include "core/macro/MacroPageView.h"
#include "core/skin/SkinLayouts.h"
#include "ui/macro/EventListWidget.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <array>
#include <functional>

namespace z3 {

// The four controls of the macro page as Qt widgets, children of the main
// window at their skin rectangles: borderless, white text in the label font
// on RGB(30, 30, 30). They exist between createControls and destroyControls;
// in between the lists read as empty and changes to them are dropped, as the
// page's logic expects. The widgets only show and report: every rule is the
// logic's.
// UI thread only.
class MacroPageWidgets final : public MacroPageView {
public:
    // What the widgets report to the page's logic.
    struct Handlers {
        std::function<void()> macroSelected;               // the user chose a line of the macro list
        std::function<void(int, int)> rightButtonUp;       // right button released over a control (screen)
        std::function<void(EventListCommand)> menuCommand; // a command of the event list's menu
        std::function<void(EventListWidget::EditorEvent)> editorEvent;
        std::function<void()> repaintWindow;   // the whole main window
        Language language = Language::Chinese; // of the event list's menu
    };

    MacroPageWidgets(QWidget& window, const PageControlRects& rects, Handlers handlers);
    ~MacroPageWidgets() override;

    bool exists() const { return m_eventList != nullptr; }

    // The widgets, for the page and for tests; null while destroyed.
    QLineEdit* nameEdit() const { return m_nameEdit; }
    QLineEdit* repeatEdit() const { return m_repeatEdit; }
    QListWidget* macroList() const { return m_macroList; }
    EventListWidget* eventList() const { return m_eventList; }
    // True when `widget` is one of the controls or inside one.
    bool owns(const QWidget* widget) const;

    // MacroPageView
    void createControls() override;
    void destroyControls() override;
    int macroListCount() const override;
    std::string macroListText(int line) const override;
    void clearMacroList() override;
    void addMacroListLine(const std::string& text) override;
    void removeMacroListLine(int line) override;
    int macroListSelection() const override;
    void selectMacroListLine(int line) override;

    int eventListCount() const override;
    std::string eventListText(int line) const override;
    void clearEventList() override;
    void addEventListLine(const std::string& text) override;
    void insertEventListLine(int line, const std::string& text) override;
    void removeEventListLine(int line) override;
    int eventListSelection() const override;
    void selectEventListLine(int line) override;
    int eventListItemHeight() const override;
    int eventListScrollPosition() const override;
    PixelRect eventListScreenRect() const override;
    void showEventListMenu(int x, int y) override;

    void openLineEditor(int line, const std::string& text) override;
    bool lineEditorOpen() const override;
    std::string lineEditorText() const override;
    void closeLineEditor() override;

    std::string nameText() const override;
    void setNameText(const std::string& text) override;
    std::string repeatCountText() const override;
    void setRepeatCountText(const std::string& text) override;
    void setRepeatCountEnabled(bool enabled) override;

    void setFocus(MacroPageControl control) override;
    void requestRepaint() override;

private:
    class RightButtonWatcher;

    void styleControl(QWidget& control) const;
    // The four controls in creation order; null while destroyed.
    std::array<QWidget*, kMacroPageControlCount> controls() const;

    QWidget& m_window;
    PageControlRects m_rects;
    Handlers m_handlers;
    RightButtonWatcher* m_watcher = nullptr;
    QPointer<QLineEdit> m_nameEdit;
    QPointer<QLineEdit> m_repeatEdit;
    QPointer<QListWidget> m_macroList;
    QPointer<EventListWidget> m_eventList;
    bool m_selectingMacro = false; // a selection made by the logic, not reported back
    // What the repeat edit shows and whether it is enabled survive the page.
    QString m_repeatText = QStringLiteral("1");
    bool m_repeatEnabled = false;
    QString m_nameText;
};

} // namespace z3
