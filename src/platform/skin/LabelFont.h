#pragma once

#include "core/i18n/Language.h"

#include <QFont>

namespace z3 {

// The fonts the skinned windows draw their labels with. The skins name the
// Windows face "宋体" (SimSun); this is the one place that maps it to the
// CJK faces installed here.

// The label font of the main window, the menus and the macro page's
// controls, 10 points. Chinese: "宋体", mapped to the installed CJK fonts.
// English: a sans-serif face (the CJK song faces draw Latin letters in a
// typewriter style); it also covers the Chinese a user's macro names may
// hold.
QFont labelFont(Language language);

// The warning's text font: 10-point "Consolas"; the platform's font
// matching picks a fallback when the face is not installed.
QFont warningTextFont();

} // namespace z3
