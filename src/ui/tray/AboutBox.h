#pragma once

#include <QDialog>

namespace z3 {

// The modal About box of the system menu: the application's icon, name and
// version and an OK button; OK or Escape closes it.
class AboutBox final : public QDialog {
    Q_OBJECT
public:
    static const QString kTitle;

    explicit AboutBox(QWidget* owner);
};

} // namespace z3
