#pragma once

#include "core/i18n/Language.h"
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
    QtFileChooser(QWidget& owner, Language language)
        : m_owner(&owner)
        , m_language(language)
    { }

    std::optional<std::string> chooseOpenFile(Kind kind, const std::string& folder) override;
    std::optional<std::string> chooseSaveFile(Kind kind, const std::string& folder) override;

private:
    QPointer<QWidget> m_owner;
    const Language m_language; // of the filters
};

} // namespace z3
