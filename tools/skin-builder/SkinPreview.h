#pragma once

#include "core/i18n/Language.h"

#include <QString>

namespace z3::skin_builder {

// Composes screenshots of the written skin the way the program paints its
// windows (page pictures, region copies from over and down, the knobs, the
// labels on top) for every page and the main states, plus the popups, and
// saves them as PNGs into `previewDir`, each name after `prefix`, with the
// texts and label font of `language`. For reviewing the look only.
bool writePreviews(
    const QString& skinsDir, Language language, const QString& previewDir, const QString& prefix);

} // namespace z3::skin_builder
