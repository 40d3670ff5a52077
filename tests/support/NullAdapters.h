#pragma once

#include "core/app/ProgramUi.h"
#include "core/host/HostInput.h"
#include "core/host/ShellActions.h"
#include "core/io/FileChooser.h"

namespace z3::test {

// Adapters that do nothing, for benchmarks and fuzz targets that exercise
// the device code without a window or a desktop.
using NullProgramUi = SilentProgramUi;

class NullShellActions final : public ShellActions {
public:
    void openComputer() override { }
    void lockSession() override { }
    void openCalculator() override { }
    void openTerminal() override { }
};

// A user who cancels every file choice.
class NoFileChooser final : public FileChooser {
public:
    std::optional<std::string> chooseOpenFile(Kind, const std::string&) override { return std::nullopt; }
    std::optional<std::string> chooseSaveFile(Kind, const std::string&) override { return std::nullopt; }
};

// Drops every injected event.
class NullHostInput final : public HostInput {
public:
    void key(int, KeyDirection) override { }
    void mouseButton(MouseButton, KeyDirection) override { }
};

} // namespace z3::test
