/*
 * Wires the macro page together. The constructor gives the widgets callbacks into the presenter
 * and event list, and the keyboard capture sends every captured key to the presenter. Keys that
 * reach the main window pass through filterKey, which notes Enter or Escape for an open pause edit
 * and forwards the key's message to the presenter. The page serves as the recorder's KeyboardGrab,
 * binding the capture to the main window's native window at each grab. Recording ends when the
 * window hides, when the program quits and when the page is destroyed.
 */
#include "ui/macro/MacroPage.h"

#include "core/app/ProgramUi.h"
#include "core/macro/MacroStore.h"
#include "core/settings/OnceNotice.h"
#include "core/text/UserTexts.h"
#include "ui/macro/EventListWidget.h"
#include "ui/macro/KeyEventMessage.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace z3 {

// The lambdas given to m_capture and m_widgets reach m_presenter and m_events, which are declared
// and built after them. They must not run before this constructor has finished.
MacroPage::MacroPage(const MainWindowContext& context)
    : m_window(context.window)
    , m_store(context.macros)
    , m_settings(context.settings)
    , m_messages(context.messages)
    , m_capture(nullptr, [this](const KeyMessage& message) { m_presenter.preTranslateKey(message); })
    , m_widgets(context.window, context.layouts.controls,
          {
              .macroSelected = [this] { m_presenter.selectMacro(); },
              .rightButtonUp = [this](int x, int y) { m_presenter.onRightButtonUp(x, y); },
              .menuCommand = [this](EventListCommand command) { m_events.runCommand(command); },
              .editorEvent = [this](EventListWidget::EditorEvent event) { onEditorEvent(event); },
              .repaintWindow = context.repaintWindow,
              .language = context.language,
          })
    , m_events(context.macros, m_widgets, context.messages)
    , m_recorder(context.macros, m_events, m_widgets, m_clock, *this)
    , m_presenter(context.macros, m_events, m_recorder, m_widgets, context.messages, context.files,
          context.paths, context.fileChooser)
{
    // The store has been loaded: the list starts on the current macro's last step.
    m_events.selectLastStepOf(m_store.current());
    // Watching the main window lets eventFilter end the recording when the window is hidden.
    m_window.installEventFilter(this);
    // Without an application object there is no quit signal to follow.
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &MacroPage::abandonRecording);
}

MacroPage::~MacroPage()
{
    // Watching stops first, then the recording is abandoned and the keyboard released, and only
    // after that are the controls destroyed.
    m_window.removeEventFilter(this);
    m_recorder.abandon();
    m_widgets.destroyControls();
}

bool MacroPage::filterKey(QKeyEvent& event)
{
    // While capturing, the capture takes every key before any widget.
    if (m_capture.capturing())
        return false;
    // Only presses are noted, and only while the edit has focus, so a press meant for another
    // control cannot arm the edit's close.
    if (event.type() == QEvent::KeyPress && m_widgets.eventList() != nullptr) {
        EventListWidget& list = *m_widgets.eventList();
        if (list.editorOpen() && list.editor()->hasFocus())
            list.notePressForEditor(event.key());
    }
    // True only when the presenter consumes the message; keys with no message, or ones it
    // declines, go on to the widgets.
    const auto message = keyMessageOf(event);
    return message && m_presenter.preTranslateKey(*message);
}

void MacroPage::rightButtonReleased(QPoint globalPos)
{
    // Without the controls there is nothing to report a right click to.
    if (!m_widgets.exists())
        return;
    // Releases over the controls are reported by the controls themselves.
    if (m_widgets.owns(QApplication::widgetAt(globalPos)))
        return;
    // The presenter receives global screen coordinates.
    m_presenter.onRightButtonUp(globalPos.x(), globalPos.y());
}

QWidget* MacroPage::control(MacroPageControl which) const
{
    switch (which) {
    case MacroPageControl::RepeatCountEdit:
        return m_widgets.repeatEdit();
    case MacroPageControl::NameEdit:
        return m_widgets.nameEdit();
    case MacroPageControl::MacroList:
        return m_widgets.macroList();
    case MacroPageControl::EventList:
        return m_widgets.eventList();
    }
    // Reached only for a value outside the enum, which gets null.
    return nullptr;
}

void MacroPage::abandonRecording()
{
    m_presenter.abandonRecording();
}

bool MacroPage::eventFilter(QObject* watched, QEvent* event)
{
    // A hidden or minimised window loses its keyboard grab: the recording
    // ends with it, keeping what was recorded.
    if (watched == &m_window && event->type() == QEvent::Hide)
        m_recorder.finish();
    return QObject::eventFilter(watched, event);
}

void MacroPage::grab()
{
    // The native window is looked up at each grab, not at construction, so the capture uses the
    // window as it is when recording starts.
    m_capture.setWindow(m_window.window()->windowHandle());
    m_capture.grab();
    // A Wayland compositor grants no program the whole keyboard: only the
    // keys typed while the window has focus are recorded. Said once, after
    // the press that started the recording has been handled.
    if (m_capture.capturing() && !m_capture.grabbed() && m_settings != nullptr
        && QGuiApplication::platformName().startsWith(QLatin1String("wayland"))
        && OnceNotice(*m_settings, "Recording").take())
        m_messages.postMessage(text::in(m_messages.language(), text::kRecordingWindowOnly));
}

void MacroPage::release()
{
    m_capture.release();
}

void MacroPage::onEditorEvent(EventListWidget::EditorEvent event)
{
    switch (event) {
    case EventListWidget::EditorEvent::Enter:
        // Each editor event maps to exactly one EventList reaction; the returns only leave the
        // switch.
        return m_events.onEditorEnter();
    case EventListWidget::EditorEvent::Escape:
        return m_events.onEditorEscape();
    case EventListWidget::EditorEvent::FocusLost:
        return m_events.onEditorFocusLost();
    case EventListWidget::EditorEvent::ListMoved:
        return m_events.onListResizedOrScrolled();
    }
}

// Builds the page as its MacroPagePort so that the main window depends only on that interface.
std::unique_ptr<MacroPagePort> createMacroPage(const MainWindowContext& context)
{
    return std::make_unique<MacroPage>(context);
}

} // namespace z3
