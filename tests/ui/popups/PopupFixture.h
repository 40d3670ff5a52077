#pragma once

// A stand-in main window with the flat-colour test skin, the context the
// popups are plugged into, and helpers that drive and read their windows.
#include "core/app/AppPaths.h"
#include "core/app/ProgramUi.h"
#include "core/config/ConfigModel.h"
#include "core/io/FileChooser.h"
#include "core/macro/MacroStore.h"
#include "core/skin/SkinLayouts.h"
#include "platform/posix/PosixFileSystem.h"
#include "support/NullAdapters.h"
#include "ui/main/FunctionMenuPort.h"
#include "ui/main/MainWindowContext.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace z3::test {

// The build's flat-colour skin: every picture one colour (colors.ini).
QString testSkinDirectory();
QColor testSkinColour(std::string_view picture);

// Close enough to a flat picture colour after JPEG rounding.
bool looksLike(QRgb pixel, const QColor& colour);

// The visible top-level window with this exact title, or null.
QWidget* visibleWindow(const QString& title);
// How many top-level windows with this title exist (shown or not), once
// windows scheduled for deletion are gone.
int windowsTitled(const QString& title);

// A button region 156 x 34 whose bottom-left corner is `corner`: where the
// function menu and the warning open when the screen has room.
inline QRect regionAbove(QPoint corner)
{
    return {corner.x(), corner.y() - 34, 156, 34};
}

// Sends a pointer event to a widget at a point in its own pixels.
void moveTo(QWidget& widget, QPoint at);
void pressAt(QWidget& widget, QPoint at);
void releaseAt(QWidget& widget, QPoint at);
void clickAt(QWidget& widget, QPoint at);

class PopupTest : public testing::Test {
protected:
    PopupTest();
    ~PopupTest() override;

    // Plugs the popups into a main window whose skin is `skinsDirectory`.
    void plugIn(const QString& skinsDirectory);
    void setCodes(std::array<int32_t, kButtonCount> codes);
    std::array<int32_t, kButtonCount> codes() const;
    void addMacros(int count, const std::u16string& namePrefix);

    QWidget m_window;
    SkinLayouts m_layouts;
    ConfigModel m_model;
    MacroStore m_macros;
    NoFileChooser m_dialogs;
    SilentProgramUi m_messages;
    PosixFileSystem m_files;
    AppPaths m_paths{std::string()};
    int m_repaints = 0;
    std::unique_ptr<MainWindowContext> m_context;
    std::unique_ptr<FunctionMenuPort> m_port;
};

} // namespace z3::test
