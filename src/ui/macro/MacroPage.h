#pragma once

#include "core/macro/EventList.h"
#include "core/macro/MacroPagePresenter.h"
#include "core/macro/MacroRecorder.h"
#include "core/macro/RecordingPorts.h"
#include "platform/input/KeyboardCapture.h"
#include "ui/macro/MacroPageWidgets.h"
#include "ui/main/MacroPagePort.h"
#include "ui/main/MainWindowContext.h"

#include <QObject>
#include <memory>

namespace z3 {

// The macro page plugged into the main window: its four controls, the event
// list's editing, recording through the keyboard capture, and the page's
// commands, all driven by the page's logic in core. A recording never
// outlives the window being shown: hiding the window, destroying the
// controls, the program's end and this object's end all release the
// keyboard. UI thread only.
class MacroPage final : public QObject, public MacroPagePort, private KeyboardGrab {
    Q_OBJECT
public:
    explicit MacroPage(const MainWindowContext& context);
    ~MacroPage() override;

    // MacroPagePort
    MacroPageCommands& commands() override { return m_presenter; }
    bool filterKey(QKeyEvent& event) override;
    void rightButtonReleased(QPoint globalPos) override;
    void abandonRecording() override;
    QWidget* control(MacroPageControl which) const override;

    // For tests.
    bool controlsExist() const { return m_widgets.exists(); }
    MacroPageWidgets& widgets() { return m_widgets; }
    const MacroRecorder& recorder() const { return m_recorder; }
    const EventList& events() const { return m_events; }
    const KeyboardCapture& capture() const { return m_capture; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // KeyboardGrab: the capture grabs with the main window's current window.
    void grab() override;
    void release() override;

    void onEditorEvent(EventListWidget::EditorEvent event);

    QWidget& m_window;
    MacroStore& m_store;
    ProgramSettings* m_settings; // may be null
    ProgramUi& m_messages;
    SystemTimeOfDayClock m_clock;
    KeyboardCapture m_capture;
    MacroPageWidgets m_widgets;
    EventList m_events;
    MacroRecorder m_recorder;
    MacroPagePresenter m_presenter;
};

// The factory the main window's composition root calls.
std::unique_ptr<MacroPagePort> createMacroPage(const MainWindowContext& context);

} // namespace z3
