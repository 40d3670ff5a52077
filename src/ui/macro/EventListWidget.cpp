/*
 * Implements the event list with at most one line edit laid over a line. This widget's event
 * filter watches the edit's key and focus events, and resizing or scrolling the list also counts.
 * Each of the four editor events is queued through reportLater, so the handler runs after the
 * causing event is done and only if the same edit is still open. Enter and Escape are reported
 * only on release, and only once a press of that key has been noted while the edit was open. A
 * release whose press came before the edit opened is therefore ignored.
 */
#include "ui/macro/EventListWidget.h"

#include "ui/macro/ListLines.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>

namespace z3 {
namespace {

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

EventListWidget::EventListWidget(QWidget* parent)
    : QListWidget(parent)
{
    makeListBox(*this);
    setContextMenuPolicy(Qt::NoContextMenu);
    // Scrolling moves the line out from under the edit, so the caller is told it must reposition
    // or close the edit.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (m_editor != nullptr)
            reportLater(EditorEvent::ListMoved);
    });
}

EventListWidget::~EventListWidget()
{
    if (m_editor != nullptr) {
        // The filter is removed before deleting so that the deletion's own events are not handled
        // as edit events.
        m_editor->removeEventFilter(this);
        delete m_editor;
    }
}

int EventListWidget::lineHeight() const
{
    return listLineHeight(*this);
}

void EventListWidget::openLineEditor(int line, const QString& text)
{
    QListWidgetItem* target = item(line);
    if (m_editor != nullptr || target == nullptr)
        return;
    scrollToItem(target);
    // Clearing both flags means a key held down while the edit opens cannot close it when
    // released.
    m_enterArmed = false;
    m_escapeArmed = false;
    m_editor = new QLineEdit(viewport());
    m_editor->setObjectName(QStringLiteral("pauseEditor"));
    m_editor->setFont(font());
    m_editor->setGeometry(visualItemRect(target).adjusted(0, -2, 0, 2));
    m_editor->setText(text);
    m_editor->selectAll();
    m_editor->installEventFilter(this);
    m_editor->show();
    m_editor->setFocus(Qt::OtherFocusReason);
}

void EventListWidget::closeLineEditor()
{
    QLineEdit* editor = m_editor;
    if (editor == nullptr)
        return;
    // m_editor is cleared and the filter removed before hiding, so the FocusOut that hiding sends
    // is not reported as FocusLost.
    m_editor = nullptr;
    editor->removeEventFilter(this);
    const bool hadFocus = editor->hasFocus();
    editor->hide();
    editor->deleteLater(); // it may be the object whose event is being handled
    // Focus goes back to the list only when the edit held it, so focus already elsewhere is left
    // alone.
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
}

QString EventListWidget::editorText() const
{
    return m_editor != nullptr ? m_editor->text() : QString();
}

void EventListWidget::notePressForEditor(int qtKey)
{
    if (m_editor == nullptr)
        return;
    if (isEnter(qtKey))
        m_enterArmed = true;
    else if (qtKey == Qt::Key_Escape)
        m_escapeArmed = true;
}

bool EventListWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_editor)
        return QListWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        notePressForEditor(static_cast<QKeyEvent*>(event)->key());
        break;
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Auto-repeat releases arrive while the key is still held; only the real release counts.
        if (key->isAutoRepeat())
            break;
        if (isEnter(key->key()) && m_enterArmed)
            reportLater(EditorEvent::Enter);
        else if (key->key() == Qt::Key_Escape && m_escapeArmed)
            reportLater(EditorEvent::Escape);
        break;
    }
    case QEvent::FocusOut:
        // A popup (a menu) takes no focus from the edit for good.
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            reportLater(EditorEvent::FocusLost);
        break;
    default:
        break;
    }
    // The filter only observes: every event still reaches the edit.
    return QListWidget::eventFilter(watched, event);
}

void EventListWidget::resizeEvent(QResizeEvent* event)
{
    QListWidget::resizeEvent(event);
    if (m_editor != nullptr)
        reportLater(EditorEvent::ListMoved);
}

void EventListWidget::reportLater(EditorEvent event)
{
    // Reported from the event loop, once the event that caused it is done,
    // and only while the same edit is still open.
    QTimer::singleShot(0, this, [this, event, editor = QPointer<QLineEdit>(m_editor)] {
        // The captured QPointer becomes null if the edit was deleted, and comparing it with
        // m_editor rejects a newer edit. For example, if the edit is closed and a new one opened
        // before the timer fires, the old report is dropped.
        if (editor != nullptr && editor == m_editor && m_editorHandler)
            m_editorHandler(event);
    });
}

} // namespace z3
