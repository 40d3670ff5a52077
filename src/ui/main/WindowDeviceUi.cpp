/*
 * Carries the device code's requests to the main window by queuing each one on the application
 * object, so it runs later on the UI thread. Each lambda copies the guarded window pointer and
 * checks it when it runs, because the window may be gone by then. WindowMessages instead shows its
 * box at once, on the calling thread.
 */
#include "ui/main/WindowDeviceUi.h"

#include "ui/common/AppIdentity.h"
#include "ui/main/MainWindow.h"

#include <QApplication>
#include <QMessageBox>

namespace z3 {

void showFixedMessage(QWidget* owner, std::string_view text)
{
    // The view is decoded as UTF-8 with its explicit length, so the text need not end in a null.
    QMessageBox box(QMessageBox::NoIcon, kMainWindowTitle,
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), QMessageBox::Ok, owner);
    box.exec();
}

WindowDeviceUi::WindowDeviceUi(MainWindow& window)
    : m_window(&window)
{ }

void WindowDeviceUi::invalidateWindow()
{
    QMetaObject::invokeMethod(
        qApp,
        [window = m_window] {
            if (window)
                window->requestRepaint();
        },
        Qt::QueuedConnection);
}

void WindowDeviceUi::showMessage(std::string_view text)
{
    // The text is copied because the caller's view may not live until the queued call runs.
    QMetaObject::invokeMethod(
        qApp, [window = m_window, text = std::string(text)] { showFixedMessage(window, text); },
        Qt::QueuedConnection);
}

void WindowDeviceUi::deleteTrayIcon()
{
    QMetaObject::invokeMethod(
        qApp,
        [window = m_window] {
            if (window)
                window->removeTrayIcon();
        },
        Qt::QueuedConnection);
}

void WindowDeviceUi::destroyWindow()
{
    QMetaObject::invokeMethod(
        qApp,
        [window = m_window] {
            // With no window left, the event loop is ended directly.
            if (window)
                window->destroyWindow();
            else
                QApplication::quit();
        },
        Qt::QueuedConnection);
}

void WindowMessages::showMessage(std::string_view text)
{
    showFixedMessage(m_owner, text);
}

} // namespace z3
