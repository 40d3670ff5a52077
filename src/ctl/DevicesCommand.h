#pragma once

#include "CtlCommand.h"

namespace z3::ctl {

// `z3ctl devices [--inject xtest|uinput|auto]`: runs discovery and prints
// a header and one line per collection with the mouse's vendor and product
// id: path, usage page and usage in hex, input and feature report lengths,
// e.g.
//   path usage-page usage input-length feature-length
//   /dev/hidraw3 0xFF00 0x0001 8 0
// Nothing is printed on standard output without a mouse, and nothing is
// written anywhere (the data folder is not even chosen).
// On standard error it says which facility the host actions would send
// keys with and why (the choice `listen` makes with the same option; no
// uinput device is made), e.g.
//   host input: uinput: Wayland session (WAYLAND_DISPLAY=wayland-0)
// with a second line when keys cannot reach every application.
// Exit 0 when both collections of the mouse are open for their use, 2 when
// no mouse is present, 4 when one cannot be used (why, and what to do, on
// standard error: install the udev rule, unusable report lengths, ...),
// 1 for a bad command line.
int runDevices(CtlContext& context, std::span<const std::string> args);

} // namespace z3::ctl
