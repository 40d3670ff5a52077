#pragma once

#include "core/popups/WarningPresenter.h"
#include "ui/common/AccessibleSkinnedWindow.h"

#include <QDialog>
#include <memory>

namespace z3 {

// The left-button warning: a modal, frameless dialog shaped by the skin's
// warning mask (light pixels are holes), drawn from the warning pictures
// with the three texts of the warning layout in red. A release on the first
// button ends it with 1, on the second with 2; Escape and closing it give 2;
// Tab and the arrows move a focus ring between the buttons, and Space or
// Enter answer with the focused one (nothing while none is focused). The hovered button is kept in `hover`,
// which outlives the dialog so that the next warning starts from it. User-interface thread only.
class WarningDialog : public QDialog, public AccessibleNodeSource {
    Q_OBJECT
public:
    WarningDialog(QWidget* owner, const WarningLayout& layout, std::shared_ptr<WarningHover> hover,
        const QString& skinsDirectory);

    // False when the skin gives the dialog no size (neither the mask nor
    // the normal picture can be decoded): it cannot be shown.
    bool canRun() const { return !m_size.isEmpty(); }

    // Shows the dialog and returns its answer once it closes, like exec().
    // On Wayland it is a popup that leaves the main window unblocked, so
    // the keys the compositor sends to that window (Escape) reach it; while
    // it is open the toolkit hands every press to it. The dialog may be
    // destroyed meanwhile (the answer is then kCancel).
    int ask();

    void reject() override;

    // AccessibleNodeSource: the message and the two buttons; a button's
    // action answers with it.
    QAccessible::Role accessibleRole() const override { return QAccessible::Dialog; }
    AccessibleTree accessibleTree() const override;
    void activateLater(const RegionRef& region) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    WarningLayout m_layout;
    std::shared_ptr<WarningHover> m_hover;
    WarningPresenter m_presenter;
    QString m_normalPicture;
    QString m_overPicture;
    QSize m_size;
};

} // namespace z3
