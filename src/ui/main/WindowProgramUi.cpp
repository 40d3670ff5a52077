/*
 * Implements the program's UI seam over the main window. It shows message boxes and questions
 * captioned in the chosen language, and queues repaint, message and close requests to the UI
 * thread. attach supplies the window once it exists. Until then, and after the window is
 * destroyed, the guarded pointer is null, so queued repaints do nothing and messages have no
 * owner.
 */
#include "ui/main/WindowProgramUi.h"

#include "platform/text/QtText.h"
#include "ui/common/AppIdentity.h"
#include "ui/main/MainWindow.h"

#include <QApplication>
#include <QMessageBox>

namespace z3 {

void showFixedMessage(QWidget* owner, std::string_view text, Language language)
{
    useApplicationIcon();
    QMessageBox box(QMessageBox::NoIcon, mainWindowTitle(language), qText(text), QMessageBox::Ok, owner);
    box.exec();
}

bool askFixedQuestion(QWidget* owner, std::string_view question, Language language)
{
    useApplicationIcon();
    QMessageBox box(QMessageBox::NoIcon, mainWindowTitle(language), qText(question),
        QMessageBox::Ok | QMessageBox::Cancel, owner);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Cancel);
    // Any other way of closing the box, Escape included, counts as not OK.
    return box.exec() == QMessageBox::Ok;
}

void WindowProgramUi::attach(MainWindow& window)
{
    m_window = &window;
}

// Every queued effect runs on the UI thread (qApp's thread) and finds the
// window through the guarded pointer, taken at the time of the call.

void WindowProgramUi::requestRepaint()
{
    QMetaObject::invokeMethod(
        qApp,
        [window = m_window] {
            if (window)
                window->requestRepaint();
        },
        Qt::QueuedConnection);
}

void WindowProgramUi::postMessage(std::string_view text)
{
    QMetaObject::invokeMethod(
        qApp,
        [window = m_window, text = std::string(text), language = m_language] {
            showFixedMessage(window, text, language);
        },
        Qt::QueuedConnection);
}

void WindowProgramUi::showMessage(std::string_view text)
{
    // Unlike postMessage, this blocks in the box's own event loop until the user closes it, so it
    // belongs on the UI thread.
    showFixedMessage(m_window, text, m_language);
}

void WindowProgramUi::closeWindow()
{
    QMetaObject::invokeMethod(
        qApp,
        [window = m_window] {
            // With no window to destroy, the event loop is ended at once.
            if (!window) {
                QApplication::quit();
                return;
            }
            window->destroyWindow(); // the tray icon first, then the window
        },
        Qt::QueuedConnection);
}

} // namespace z3
