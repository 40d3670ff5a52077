/*
 * Swallows key events on one window while capturing and turns them into key messages for the sink.
 * grab installs the event filter and asks for the keyboard grab; eventFilter passes each press and
 * release through the translator; release undoes both and ends the X11 grab at the last key's
 * server time. m_capturing guards every path, so repeated grab or release calls do nothing, and
 * setWindow grabs again on the new window when a capture was running.
 */
#include "platform/input/KeyboardCapture.h"

#include "platform/input/X11GrabRelease.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace z3 {

KeyboardCapture::KeyboardCapture(QWindow* window, Sink sink, QObject* parent)
    : QObject(parent)
    , m_window(window)
    , m_sink(std::move(sink))
{
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &KeyboardCapture::release);
}

KeyboardCapture::~KeyboardCapture()
{
    release();
}

void KeyboardCapture::setWindow(QWindow* window)
{
    if (window == m_window)
        return;
    // Saved first because release clears m_capturing.
    const bool wasCapturing = m_capturing;
    release();
    m_window = window;
    if (wasCapturing)
        grab();
}

void KeyboardCapture::grab()
{
    if (m_capturing || m_window == nullptr)
        return;
    m_capturing = true;
    // Zero means no key seen yet, so a release before any key sends no timed ungrab.
    m_lastKeyTime = 0;
    m_translator.reset();
    m_window->installEventFilter(this);
    // The server drops the grab itself when the window is unmapped; losing
    // the window object ends the capture here too.
    connect(m_window, &QObject::destroyed, this, [this] {
        m_capturing = false;
        m_grabbed = false;
    });
    // A refused grab (false) does not stop the capture: the filter still takes the window's own
    // keys.
    m_grabbed = m_window->setKeyboardGrabEnabled(true);
}

void KeyboardCapture::release()
{
    if (!m_capturing)
        return;
    m_capturing = false;
    if (m_window != nullptr) {
        if (m_grabbed) {
            m_window->setKeyboardGrabEnabled(false);
            // Qt's ungrab alone may be ignored by the server; this one uses the last delivered
            // key's time.
            releaseKeyboardGrabAt(m_lastKeyTime);
        }
        m_window->removeEventFilter(this);
        // Drops the destroyed connection so that a later grab does not stack a second one.
        disconnect(m_window, &QObject::destroyed, this, nullptr);
    }
    m_grabbed = false;
    m_translator.reset();
}

bool KeyboardCapture::eventFilter(QObject* watched, QEvent* event)
{
    // Events of other objects, or any after release, pass through untouched.
    if (!m_capturing || watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        return true; // no shortcut fires while recording
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Kept for release, which ends the grab as of this time.
        m_lastKeyTime = key->timestamp();
        // Auto-repeat arrives as repeated presses, as from a Windows hook; a
        // repeat's release (without detectable auto-repeat) is dropped.
        if (event->type() == QEvent::KeyRelease && key->isAutoRepeat())
            return true;
        // The translator may yield no message for an event; it is swallowed all the same.
        const auto message = m_translator.translate(event->type() == QEvent::KeyPress, key->nativeScanCode(),
            key->modifiers().testFlag(Qt::AltModifier), key->modifiers().testFlag(Qt::ControlModifier));
        if (message && m_sink)
            m_sink(*message);
        return true;
    }
    default:
        return false;
    }
}

} // namespace z3
