/*
 * Builds and drives the macro page's four Qt controls for the page's logic through the
 * MacroPageView interface. createControls makes the repeat edit, name edit, macro list and event
 * list as children of the main window at their rectangles and styles them; one shared
 * RightButtonWatcher reports right-button releases from all four; destroyControls deletes them
 * again. Between those calls the QPointer members are null, so list queries answer 0, -1 or empty
 * text and list changes are dropped. The edits' texts and the repeat edit's enabled flag live in
 * members that outlive the widgets and are copied back in on the next createControls. Selections
 * the logic makes on the macro list raise m_selectingMacro so they are not reported back as the
 * user's choice.
 */
#include "ui/macro/MacroPageWidgets.h"

#include "platform/skin/LabelFont.h"
#include "platform/skin/PixelRectQt.h"
#include "platform/text/QtText.h"
#include "ui/macro/EventListMenu.h"
#include "ui/macro/EventListWidget.h"
#include "ui/macro/ListLines.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTimer>
#include <array>

namespace z3 {
namespace {

// One style sheet for all four controls. It sets the colours of the edits and lists, gives any
// line edit named pauseEditor under a styled control its own border, and draws a thin vertical
// scroll bar whose arrow buttons have zero height.
const QString kControlStyle = QStringLiteral(
    "QLineEdit, QListWidget { background: rgb(30, 30, 30); color: white; border: none;"
    "  selection-background-color: rgb(0, 120, 153); selection-color: white; }"
    "QLineEdit:disabled { color: rgb(150, 150, 150); }"
    "QLineEdit#pauseEditor { border: 1px solid rgb(160, 160, 160); background: rgb(45, 45, 45); }"
    "QScrollBar:vertical { background: rgb(30, 30, 30); width: 12px; margin: 0; }"
    "QScrollBar::handle:vertical { background: rgb(90, 90, 90); min-height: 16px; border-radius: 3px;"
    "  margin: 1px 2px; }"
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }");

std::string toStd(const QString& text)
{
    // Qt strings are UTF-16 and the page's logic works in UTF-8 std::string, so every text leaving
    // the widgets passes through here.
    return text.toUtf8().toStdString();
}

// QListWidget::item returns null for -1 and for rows past the end, so a missing list or a bad line
// both give an empty string.
std::string lineText(const QListWidget* list, int line)
{
    if (list == nullptr)
        return {};
    const QListWidgetItem* item = list->item(line);
    return item != nullptr ? toStd(item->text()) : std::string();
}

// The current row counts only while it is also selected, because a row can be current without
// being selected. Example: current row 2 and selected gives 2; current row 2 but deselected gives
// -1.
int selectedLine(const QListWidget* list)
{
    if (list == nullptr)
        return -1;
    const int row = list->currentRow();
    const QListWidgetItem* item = list->item(row);
    return item != nullptr && item->isSelected() ? row : -1;
}

// Selects `line`, scrolled into view, or nothing when there is no such line.
void selectLine(QListWidget* list, int line)
{
    if (list == nullptr)
        return;
    if (QListWidgetItem* item = list->item(line)) {
        // ClearAndSelect leaves exactly one line selected, which is the line selectedLine reads
        // back.
        list->setCurrentRow(line, QItemSelectionModel::ClearAndSelect);
        list->scrollToItem(item);
    } else {
        // Both calls are needed: -1 drops the current row, and clearSelection drops any selection
        // left behind. So line -1, or a line past the end, leaves nothing selected.
        list->setCurrentRow(-1);
        list->clearSelection();
    }
}

} // namespace

// Reports right-button releases over the controls, in screen coordinates.
class MacroPageWidgets::RightButtonWatcher final : public QObject {
public:
    // m_report may be empty. Events then pass through without a report.
    explicit RightButtonWatcher(std::function<void(int, int)> report)
        : m_report(std::move(report))
    { }

protected:
    // The filter only watches: it always hands the event on, so the edits and lists still get
    // every release.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::RightButton && m_report) {
                // Screen coordinates, the same form showEventListMenu passes to QMenu::popup.
                const QPoint global = mouse->globalPosition().toPoint();
                m_report(global.x(), global.y());
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(int, int)> m_report;
};

// m_handlers is declared before m_watcher and so is initialised first. The watcher copies
// rightButtonUp from it.
MacroPageWidgets::MacroPageWidgets(QWidget& window, const PageControlRects& rects, Handlers handlers)
    : m_window(window)
    , m_rects(rects)
    , m_handlers(std::move(handlers))
    , m_watcher(new RightButtonWatcher(m_handlers.rightButtonUp))
{ }

MacroPageWidgets::~MacroPageWidgets()
{
    // The controls go before the watcher, because each of them still has the watcher installed as
    // an event filter.
    destroyControls();
    delete m_watcher;
}

void MacroPageWidgets::styleControl(QWidget& control) const
{
    control.setStyleSheet(kControlStyle);
    control.setFont(labelFont(m_handlers.language));
}

void MacroPageWidgets::createControls()
{
    // A second call while the controls exist does nothing. exists() tests the event list, the last
    // control created.
    if (exists())
        return;
    // Created in this order (the repeat edit first), each at its rectangle.
    m_repeatEdit = new QLineEdit(&m_window);
    m_repeatEdit->setObjectName(QStringLiteral("repeatCountEdit"));
    m_repeatEdit->setGeometry(toQRect(m_rects[MacroPageControl::RepeatCountEdit]));
    // Restores what was kept from the last time the page was shown. Before any change, the text is
    // "1" and the edit is disabled.
    m_repeatEdit->setText(m_repeatText);
    m_repeatEdit->setEnabled(m_repeatEnabled);

    m_nameEdit = new QLineEdit(&m_window);
    m_nameEdit->setObjectName(QStringLiteral("macroNameEdit"));
    m_nameEdit->setGeometry(toQRect(m_rects[MacroPageControl::NameEdit]));
    m_nameEdit->setText(m_nameText);

    for (QLineEdit* edit : {m_repeatEdit.data(), m_nameEdit.data()}) {
        edit->setFrame(false);
        edit->setAlignment(Qt::AlignCenter);
        // No built-in context menu: right-button releases reach the page's logic through the
        // watcher instead.
        edit->setContextMenuPolicy(Qt::NoContextMenu);
        styleControl(*edit);
        // The edits are watched directly; the lists below are watched through their viewports,
        // where their mouse events arrive.
        edit->installEventFilter(m_watcher);
    }
    // The edits' texts outlive the page: they are kept as the user leaves them.
    QObject::connect(
        m_repeatEdit, &QLineEdit::textChanged, [this](const QString& text) { m_repeatText = text; });
    QObject::connect(m_nameEdit, &QLineEdit::textChanged, [this](const QString& text) { m_nameText = text; });

    m_macroList = new QListWidget(&m_window);
    m_macroList->setObjectName(QStringLiteral("macroList"));
    m_macroList->setGeometry(toQRect(m_rects[MacroPageControl::MacroList]));
    makeListBox(*m_macroList);
    // Reported once the selection has changed: a click makes the line
    // current before it selects it.
    QObject::connect(m_macroList, &QListWidget::itemSelectionChanged, [this] {
        // Ignores changes the logic made (m_selectingMacro) and changes that leave nothing
        // selected, so macroSelected fires only when the user picks a line.
        if (!m_selectingMacro && macroListSelection() >= 0 && m_handlers.macroSelected)
            m_handlers.macroSelected();
    });

    m_eventList = new EventListWidget(&m_window);
    m_eventList->setObjectName(QStringLiteral("eventList"));
    m_eventList->setGeometry(toQRect(m_rects[MacroPageControl::EventList]));
    // Editor events go straight to the logic; with no handler set they are dropped.
    m_eventList->setEditorHandler([this](EventListWidget::EditorEvent event) {
        if (m_handlers.editorEvent)
            m_handlers.editorEvent(event);
    });

    // The static_cast works because EventListWidget is a QListWidget; both lists get the same
    // frame, focus, style and watcher.
    for (QListWidget* list : {m_macroList.data(), static_cast<QListWidget*>(m_eventList.data())}) {
        list->setFrameShape(QFrame::NoFrame);
        // StrongFocus lets a list take the focus both by Tab and by click.
        list->setFocusPolicy(Qt::StrongFocus);
        styleControl(*list);
        list->viewport()->installEventFilter(m_watcher);
    }
    // Children added to a window that is already shown stay hidden until they are shown
    // themselves.
    for (QWidget* control : controls())
        control->show();
}

// Null entries stand for controls that are gone, and callers test each one.
std::array<QWidget*, kMacroPageControlCount> MacroPageWidgets::controls() const
{
    return {m_repeatEdit.data(), m_nameEdit.data(), m_macroList.data(), m_eventList.data()};
}

void MacroPageWidgets::destroyControls()
{
    // The event list closes an open edit silently; nothing is taken over.
    delete m_eventList.data();
    // Deleting through a null QPointer's data() deletes nothing, so a second call, or a call
    // before createControls, does nothing. Each QPointer becomes null once its widget is deleted.
    delete m_macroList.data();
    delete m_nameEdit.data();
    delete m_repeatEdit.data();
}

bool MacroPageWidgets::owns(const QWidget* widget) const
{
    // isAncestorOf also matches children, such as a list's viewport.
    for (const QWidget* control : controls())
        if (control != nullptr && widget != nullptr && (control == widget || control->isAncestorOf(widget)))
            return true;
    return false;
}

int MacroPageWidgets::macroListCount() const
{
    return m_macroList != nullptr ? m_macroList->count() : 0;
}

std::string MacroPageWidgets::macroListText(int line) const
{
    return lineText(m_macroList, line);
}

void MacroPageWidgets::clearMacroList()
{
    if (m_macroList == nullptr)
        return;
    // Clearing changes the selection. The guard keeps itemSelectionChanged from reporting it, and
    // it restores the previous value on return, including when calls nest.
    const QScopedValueRollback guard(m_selectingMacro, true);
    m_macroList->clear();
}

void MacroPageWidgets::addMacroListLine(const std::string& text)
{
    if (m_macroList != nullptr)
        m_macroList->addItem(qText(text));
}

void MacroPageWidgets::removeMacroListLine(int line)
{
    // The row must exist: -1 or a row past the end is ignored.
    if (m_macroList == nullptr || m_macroList->item(line) == nullptr)
        return;
    const QScopedValueRollback guard(m_selectingMacro, true);
    // takeItem only unlinks the item from the list; the delete frees it.
    delete m_macroList->takeItem(line);
}

int MacroPageWidgets::macroListSelection() const
{
    return selectedLine(m_macroList);
}

void MacroPageWidgets::selectMacroListLine(int line)
{
    const QScopedValueRollback guard(m_selectingMacro, true);
    selectLine(m_macroList, line);
}

int MacroPageWidgets::eventListCount() const
{
    return m_eventList != nullptr ? m_eventList->count() : 0;
}

std::string MacroPageWidgets::eventListText(int line) const
{
    return lineText(m_eventList, line);
}

void MacroPageWidgets::clearEventList()
{
    if (m_eventList != nullptr)
        m_eventList->clear();
}

void MacroPageWidgets::addEventListLine(const std::string& text)
{
    if (m_eventList != nullptr)
        m_eventList->addItem(qText(text));
}

void MacroPageWidgets::insertEventListLine(int line, const std::string& text)
{
    // count is a valid position and appends. With 3 lines, positions 0 to 3 insert and 4 is
    // dropped.
    if (m_eventList != nullptr && line >= 0 && line <= m_eventList->count())
        m_eventList->insertItem(line, qText(text));
}

void MacroPageWidgets::removeEventListLine(int line)
{
    if (m_eventList != nullptr && m_eventList->item(line) != nullptr)
        delete m_eventList->takeItem(line);
}

int MacroPageWidgets::eventListSelection() const
{
    return selectedLine(m_eventList);
}

void MacroPageWidgets::selectEventListLine(int line)
{
    selectLine(m_eventList, line);
}

int MacroPageWidgets::eventListItemHeight() const
{
    return m_eventList != nullptr ? m_eventList->lineHeight() : 0;
}

int MacroPageWidgets::eventListScrollPosition() const
{
    // The scroll bar's value in the list's own scroll units, or 0 without the list.
    return m_eventList != nullptr ? m_eventList->verticalScrollBar()->value() : 0;
}

PixelRect MacroPageWidgets::eventListScreenRect() const
{
    if (m_eventList == nullptr)
        return {};
    // Uses the viewport rather than the framed widget, so the rectangle covers the area where
    // lines are drawn, mapped to the screen from its top-left corner.
    const QWidget* client = m_eventList->viewport();
    return toPixelRect(QRect(client->mapToGlobal(QPoint(0, 0)), client->size()));
}

void MacroPageWidgets::showEventListMenu(int x, int y)
{
    if (m_eventList == nullptr)
        return;
    QMenu* menu = createEventListMenu(m_eventList, m_handlers.language, [this](EventListCommand command) {
        // Run once the menu has closed and given the focus back, so that a
        // pause edit opened by the command keeps the focus.
        QTimer::singleShot(0, m_eventList, [this, command] {
            // Because m_eventList is the timer's context object, the call is dropped if the list
            // is deleted before the timer fires.
            if (m_handlers.menuCommand)
                m_handlers.menuCommand(command);
        });
    });
    // popup does not block; the command arrives later through the callback above.
    menu->popup(QPoint(x, y));
}

void MacroPageWidgets::openLineEditor(int line, const std::string& text)
{
    if (m_eventList != nullptr)
        m_eventList->openLineEditor(line, qText(text));
}

bool MacroPageWidgets::lineEditorOpen() const
{
    return m_eventList != nullptr && m_eventList->editorOpen();
}

std::string MacroPageWidgets::lineEditorText() const
{
    return m_eventList != nullptr ? toStd(m_eventList->editorText()) : std::string();
}

void MacroPageWidgets::closeLineEditor()
{
    if (m_eventList != nullptr)
        m_eventList->closeLineEditor();
}

std::string MacroPageWidgets::nameText() const
{
    return toStd(m_nameText);
}

void MacroPageWidgets::setNameText(const std::string& text)
{
    // The stored text changes even while the edit is gone, so it shows when the controls are next
    // created.
    m_nameText = qText(text);
    if (m_nameEdit != nullptr)
        m_nameEdit->setText(m_nameText);
}

std::string MacroPageWidgets::repeatCountText() const
{
    return toStd(m_repeatText);
}

void MacroPageWidgets::setRepeatCountText(const std::string& text)
{
    m_repeatText = qText(text);
    // setText emits textChanged, which stores the same text in m_repeatText again.
    if (m_repeatEdit != nullptr)
        m_repeatEdit->setText(m_repeatText);
}

void MacroPageWidgets::setRepeatCountEnabled(bool enabled)
{
    m_repeatEnabled = enabled;
    if (m_repeatEdit != nullptr)
        m_repeatEdit->setEnabled(enabled);
}

void MacroPageWidgets::setFocus(MacroPageControl control)
{
    QWidget* target = nullptr;
    switch (control) {
    case MacroPageControl::NameEdit:
        target = m_nameEdit;
        break;
    case MacroPageControl::MacroList:
        target = m_macroList;
        break;
    case MacroPageControl::EventList:
        target = m_eventList;
        break;
    case MacroPageControl::RepeatCountEdit:
        target = m_repeatEdit;
        break;
    }
    // Does nothing while the controls are destroyed.
    if (target != nullptr)
        target->setFocus(Qt::OtherFocusReason);
}

void MacroPageWidgets::requestRepaint()
{
    if (m_handlers.repaintWindow)
        m_handlers.repaintWindow();
}

} // namespace z3
