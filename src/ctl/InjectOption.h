#pragma once

#include "core/host/InjectionChoice.h"

#include <optional>
#include <span>
#include <string>

namespace z3::ctl {

// The injection option of `listen` and `devices`: `--inject MODE` or
// `--inject=MODE`, MODE one of xtest, uinput, auto. No arguments give auto;
// anything else (an unknown mode, a stray argument) gives nothing.
std::optional<InjectionMode> parseInjectOption(std::span<const std::string> args);

inline constexpr const char* kInjectUsage = "[--inject xtest|uinput|auto]";

} // namespace z3::ctl
