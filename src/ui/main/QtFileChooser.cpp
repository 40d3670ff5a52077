/*
 * Picks a profile or macro file to open or save through Qt's own modal dialog, opened in the given
 * folder with a filter in the chooser's language. Both choosers build the dialog, and run()
 * executes it and turns the chosen path into the file system's encoding.
 */
#include "ui/main/QtFileChooser.h"

#include "core/text/UserTexts.h"
#include "platform/text/QtText.h"

#include <QFile>
#include <QFileDialog>

namespace z3 {
namespace {

// Profiles get the profile filter, and every other kind gets the macro filter.
QString filterOf(FileChooser::Kind kind, Language language)
{
    return qText(text::in(
        language, kind == FileChooser::Kind::Profile ? text::kProfileFileFilter : text::kMacroFileFilter));
}

// Passed to setDefaultSuffix, so a save name typed without an extension gets .ini or .dat.
QString extensionOf(FileChooser::Kind kind)
{
    return kind == FileChooser::Kind::Profile ? QStringLiteral("ini") : QStringLiteral("dat");
}

std::optional<std::string> run(QFileDialog& dialog)
{
    // Qt's own dialog: the same on every desktop, and it honours the
    // default extension and the overwrite question.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // A cancelled dialog or an empty selection gives nullopt; otherwise only the first selected
    // file is returned.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
}

} // namespace

std::optional<std::string> QtFileChooser::chooseOpenFile(Kind kind, const std::string& folder)
{
    // The folder arrives in the file system's encoding and is decoded for Qt.
    QFileDialog dialog(m_owner, QString(), QFile::decodeName(folder.c_str()), filterOf(kind, m_language));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // ExistingFile: only a file that already exists can be accepted.
    dialog.setFileMode(QFileDialog::ExistingFile);
    return run(dialog);
}

std::optional<std::string> QtFileChooser::chooseSaveFile(Kind kind, const std::string& folder)
{
    QFileDialog dialog(m_owner, QString(), QFile::decodeName(folder.c_str()), filterOf(kind, m_language));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(extensionOf(kind));
    return run(dialog);
}

} // namespace z3
