#pragma once

#include "core/i18n/Language.h"

#include <QFont>
#include <QRect>
#include <QString>
#include <vector>

namespace z3::skin_builder {

// A caption the skin draws into its pictures (the program draws the layout
// files' labels itself). Its font is the style's size for the caption, made
// smaller, down to a floor, until the text fits the caption's room: English
// captions are longer than the Chinese ones the boxes were made for.
struct PictureCaption {
    QString text;
    QRect box;  // where it is drawn
    QRect room; // what the text must fit in: the box less its padding
    QFont font;
    int flags = Qt::AlignCenter;
};

// The smallest size a caption is shrunk to; below it a text stays legible
// on the dark skin no longer.
inline constexpr int kCaptionFloorPixelSize = 9;

// `font` at the largest pixel size, from its own down to the floor, at which
// `text` fits `room` in width and line height (the floor when none does).
QFont fittedFont(QFont font, const QString& text, QSize room);

PictureCaption profilesHeading(Language language);
// Stages 0..3: the main page's stage buttons and the colour page's legend.
PictureCaption stageButtonCaption(Language language, int stage);
PictureCaption stageLegendCaption(Language language, int stage);
PictureCaption warningTitle(Language language);

// Every caption of the skin's pictures.
std::vector<PictureCaption> pictureCaptions(Language language);

} // namespace z3::skin_builder
