#pragma once

#include "core/app/ProgramUi.h"

#include <QPointer>
#include <QWidget>

namespace z3 {

class MainWindow;

// The program's UI seam over the main window (thread rules: ProgramUi).
// Until a window is attached (start-up before the window exists) and after
// it is gone, messages are owned by no window and repaints do nothing.
class WindowProgramUi final : public ProgramUi {
public:
    explicit WindowProgramUi(Language language = Language::Chinese)
        : m_language(language)
    { }

    void attach(MainWindow& window);

    void requestRepaint() override;
    void postMessage(std::string_view text) override;
    void showMessage(std::string_view text) override;
    // MainWindow::destroyWindow(): the tray icon goes, then the window, and
    // the event loop ends with it (at once, when there is no window).
    void closeWindow() override;
    Language language() const override { return m_language; }

private:
    QPointer<MainWindow> m_window;
    const Language m_language;
};

// Shows one of the program's messages now (UI thread): OK button, no icon,
// captioned with the application's name in `language`, modal to `owner`.
void showFixedMessage(QWidget* owner, std::string_view text, Language language = Language::Chinese);

// The same box with OK and Cancel, OK the default (Enter) and Cancel the
// escape button; true when the user chose OK.
bool askFixedQuestion(QWidget* owner, std::string_view question, Language language);

} // namespace z3
