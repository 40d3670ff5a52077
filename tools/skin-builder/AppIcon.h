#pragma once

#include <QImage>
#include <array>

namespace z3::skin_builder {

// The sizes of the hicolor icon theme that the program's icon is drawn and
// installed at (packaging/CMakeLists.txt installs these).
inline constexpr std::array<int, 8> kIconSizes = {16, 22, 24, 32, 48, 64, 128, 256};

// The application icon at `size` x `size` pixels, in the skin's look: the
// window's chamfered dark plate with its red accents, and the Z3 in its
// red light. Small sizes keep only what still reads at that size.
QImage appIcon(int size);

} // namespace z3::skin_builder
