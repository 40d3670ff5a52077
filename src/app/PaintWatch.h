#pragma once

#include <QEvent>
#include <QObject>
#include <functional>

namespace z3 {

// Calls `painted` after each paint event of the widgets it watches: the
// main window repaints after every edit the user makes in it, so this is
// where the program notices changes made by hand. UI thread.
class PaintWatch final : public QObject {
public:
    explicit PaintWatch(std::function<void()> painted)
        : m_painted(std::move(painted))
    { }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && m_painted)
            m_painted();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_painted;
};

} // namespace z3
