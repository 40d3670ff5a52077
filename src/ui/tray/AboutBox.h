#pragma once

#include "core/i18n/Language.h"

#include <QDialog>

namespace z3 {

// The modal About box of the system menu: the application's icon, name and
// version and an OK button; OK or Escape closes it.
class AboutBox final : public QDialog {
    Q_OBJECT
public:
    static const QString kTitle;

    AboutBox(QWidget* owner, Language language);
};

} // namespace z3
