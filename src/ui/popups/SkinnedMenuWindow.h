#pragma once

#include "core/popups/MenuRows.h"
#include "ui/common/AccessibleSkinnedWindow.h"

#include <QStringList>
#include <QWidget>
#include <functional>

namespace z3 {

// One skinned popup menu window: rows of labels drawn over the menu's normal
// picture, the hovered row's band taken from the over picture (the down
// picture while pressed) with its label in red. It only shows state and
// reports the left button and pointer moves (in its own pixels); what they
// mean is the presenter's business. The pictures are decoded at every paint,
// so a changed skin file shows at the next repaint; a picture that cannot be
// decoded draws nothing (black where the normal picture is missing). The
// window is frameless, sized to what the menu shows, and owned by `owner`,
// which destroys it with itself. User-interface thread only.
class SkinnedMenuWindow : public QWidget, public AccessibleNodeSource {
    Q_OBJECT
public:
    struct Pictures {
        QString normal;
        QString over;
        QString down;
    };
    struct Handlers {
        std::function<void(QPoint)> moved;
        std::function<void()> pressed;
        std::function<void(QPoint)> released;
        // A key pressed while the menu has the keyboard (Qt::Key).
        std::function<void(int)> key;
    };

    SkinnedMenuWindow(QWidget* owner, const QString& title, Pictures pictures, MenuRows rows,
        QStringList labels, Handlers handlers);

    // What to draw: the hovered row (kNoMenuRow for none) and whether the
    // left button is held; repaints only on a change.
    void setState(int32_t hoverRow, bool pressed);
    // Rows from this one on open another menu (0: none), as assistive
    // technology is told.
    void setFirstSubmenuRow(int32_t row) { m_firstSubmenuRow = row; }

    // AccessibleNodeSource: the rows as menu items; an item's action is a
    // click on its row (move, press, release at its centre).
    QAccessible::Role accessibleRole() const override { return QAccessible::PopupMenu; }
    AccessibleTree accessibleTree() const override;
    void activateLater(const RegionRef& region) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Pictures m_pictures;
    MenuRows m_rows;
    QStringList m_labels;
    Handlers m_handlers;
    int32_t m_hoverRow = kNoMenuRow;
    bool m_pressed = false;
    int32_t m_firstSubmenuRow = 0;
};

} // namespace z3
