#pragma once

#include "core/app/ProgramUi.h"
#include "core/host/HostInput.h"
#include "core/host/ShellActions.h"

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

// Drops every injected event.
class NullHostInput final : public HostInput {
public:
    void key(int, KeyDirection) override { }
    void mouseButton(MouseButton, KeyDirection) override { }
};

} // namespace z3::test
