#pragma once

#include "core/skin/HitRegion.h"

#include <cstdint>
#include <span>

namespace z3 {

// What a skin must give the main window before the window can serve the
// user at all. A skin that fails here is reported like a missing layout
// file ("找不到配置文件") and the program closes; anything short of that
// (a missing row, an odd rectangle, a broken hover picture) is drawn and
// hit-tested as the skin says.

// A layout serves when its BUTTONPOS section gives at least one region the
// pointer can hit (positive width and height). A file without the section,
// or with only empty rows, leaves a window where nothing reacts.
bool layoutServes(std::span<const HitRegion> layout);

// The main page's pictures as start-up decoded them.
struct MainPictures {
    // main_normal.jpg; 0 x 0 when it does not decode.
    int32_t normalWidth = 0;
    int32_t normalHeight = 0;
    // main_mask.jpg: whether it decoded, its size and whether any of its
    // pixels is inside the window.
    bool maskDecoded = false;
    int32_t maskWidth = 0;
    int32_t maskHeight = 0;
    bool maskHasInside = false;
};

// The pictures serve when the normal picture decodes (else the window is
// black) and a mask that decodes is a picture of the window's size, the
// normal picture's, with at least one inside pixel (else the window is a
// sliver or invisible). A mask that does not decode leaves the window a
// plain rectangle of the normal picture, which serves.
bool picturesServe(const MainPictures& pictures);

} // namespace z3
