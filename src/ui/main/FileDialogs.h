#pragma once

#include <QString>
#include <optional>

namespace z3 {

// The file dialogs of the main window and the macro page, behind one seam so
// that tests answer them. UI thread only; each call is modal to the main
// window and returns the chosen path, or nothing when the user cancels.
class FileDialogs {
public:
    // What a dialog filters for: profile files ("*.ini") or macro files
    // ("*.dat"). The filter text and default extension follow from it.
    enum class Kind { Profile, Macro };

    virtual ~FileDialogs() = default;

    // An existing file to read, starting in `folder`.
    virtual std::optional<QString> chooseOpenFile(Kind kind, const QString& folder) = 0;
    // A file to write, starting in `folder`: the default extension is added
    // to a name without one, and overwriting an existing file is confirmed.
    virtual std::optional<QString> chooseSaveFile(Kind kind, const QString& folder) = 0;
};

} // namespace z3
