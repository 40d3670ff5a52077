#pragma once

#include <QPoint>
#include <QString>
#include <functional>

namespace z3 {

// One icon in the desktop's notification area, as the tray drives it. The
// desktop's clicks on it reach the handler given to the adapter. UI thread.
class TrayIcon {
public:
    enum class Activation {
        Click,       // a single click of the primary button: the tray ignores it
        DoubleClick, // restores the window
        Context,     // opens the tray menu at the given point
    };
    // The activation, and the point of the screen where it happened.
    using Handler = std::function<void(Activation, QPoint)>;

    virtual ~TrayIcon() = default;

    // Shows the icon, now or as soon as a tray host appears; hide removes
    // it. Both may be called in any state.
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual bool isShown() const = 0;

    // The tip: its first line is the title, the rest the description.
    virtual void setToolTip(const QString& text) = 0;
    virtual QString toolTip() const = 0;
};

} // namespace z3
