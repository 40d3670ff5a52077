#pragma once

#include "ui/main/FileDialogs.h"

#include <QPointer>
#include <QWidget>

namespace z3 {

// The file dialogs as Qt's own (not the desktop's) dialogs, modal to the
// owner: filters "All Files(*.ini)" or "All Files(*.dat)"; the save dialog
// confirms overwriting and adds the default extension.
class QtFileDialogs final : public FileDialogs {
public:
    explicit QtFileDialogs(QWidget& owner)
        : m_owner(&owner)
    { }

    std::optional<QString> chooseOpenFile(Kind kind, const QString& folder) override;
    std::optional<QString> chooseSaveFile(Kind kind, const QString& folder) override;

private:
    QPointer<QWidget> m_owner;
};

} // namespace z3
