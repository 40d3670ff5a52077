/*
 * Shows modal Qt file dialogs for opening or saving a profile or macro file. Both entry points
 * build a dialog parented to the owner in the given folder, with the filter for the kind, and pass
 * it to run, which returns the first chosen path or nothing on cancel.
 */
#include "ui/main/QtFileDialogs.h"

#include "core/text/UserTexts.h"
#include "platform/text/QtText.h"

#include <QFileDialog>

namespace z3 {
namespace {

QString filterOf(FileDialogs::Kind kind)
{
    // Any kind other than Profile gets the macro filter.
    return qText(kind == FileDialogs::Kind::Profile ? text::kProfileFileFilter : text::kMacroFileFilter);
}

QString extensionOf(FileDialogs::Kind kind)
{
    return kind == FileDialogs::Kind::Profile ? QStringLiteral("ini") : QStringLiteral("dat");
}

std::optional<QString> run(QFileDialog& dialog)
{
    // Qt's own dialog: the same on every desktop, and it honours the
    // default extension and the overwrite question.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

std::optional<QString> QtFileDialogs::chooseOpenFile(Kind kind, const QString& folder)
{
    QFileDialog dialog(m_owner, QString(), folder, filterOf(kind));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // ExistingFile makes the dialog accept only names of files that exist.
    dialog.setFileMode(QFileDialog::ExistingFile);
    return run(dialog);
}

std::optional<QString> QtFileDialogs::chooseSaveFile(Kind kind, const QString& folder)
{
    QFileDialog dialog(m_owner, QString(), folder, filterOf(kind));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without an extension gets the kind's suffix; e.g. "setup" becomes "setup.ini"
    // for a profile.
    dialog.setDefaultSuffix(extensionOf(kind));
    return run(dialog);
}

} // namespace z3
