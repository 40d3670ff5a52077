#pragma once

#include "core/io/FileChooser.h"

#include <QPointer>
#include <QWidget>

namespace z3 {

// The file chooser as Qt's own (not the desktop's) file dialogs, modal to
// the owner: filters "All Files(*.ini)" or "All Files(*.dat)"; the save
// dialog confirms overwriting and adds the default extension. Paths cross
// the seam in the file system's encoding (QFile::encodeName), here only.
class QtFileChooser final : public FileChooser {
public:
    explicit QtFileChooser(QWidget& owner)
        : m_owner(&owner)
    { }

    std::optional<std::string> chooseOpenFile(Kind kind, const std::string& folder) override;
    std::optional<std::string> chooseSaveFile(Kind kind, const std::string& folder) override;

private:
    QPointer<QWidget> m_owner;
};

} // namespace z3
