#pragma once

#include <optional>
#include <string>

namespace z3 {

// The user's choice of a file to read or to write, behind one seam so that
// tests answer it. Paths and folders are in the file system's encoding (the
// bytes FileSystem takes), so what is chosen opens as chosen. UI thread
// only; each call is modal to the main window and returns nothing when the
// user cancels.
class FileChooser {
public:
    // What the chooser filters for: profile files ("*.ini") or macro files
    // ("*.dat"); the filter text and the default extension follow from it.
    enum class Kind { Profile, Macro };

    virtual ~FileChooser() = default;

    // An existing file to read, starting in `folder`.
    virtual std::optional<std::string> chooseOpenFile(Kind kind, const std::string& folder) = 0;
    // A file to write, starting in `folder`: the default extension is added
    // to a name without one, and overwriting an existing file is confirmed.
    virtual std::optional<std::string> chooseSaveFile(Kind kind, const std::string& folder) = 0;
};

// No chooser plugged in, or a user who cancels every choice.
class NoFileChooser final : public FileChooser {
public:
    std::optional<std::string> chooseOpenFile(Kind, const std::string&) override { return std::nullopt; }
    std::optional<std::string> chooseSaveFile(Kind, const std::string&) override { return std::nullopt; }
};

} // namespace z3
