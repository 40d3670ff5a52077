/*
 * Builds the captions the skin draws into its pictures, each a text in the chosen language placed
 * in a fixed box, with a font shrunk until the text fits. The caption helper does the shared work:
 * it narrows the box by the padding to get the room and passes text and room to fittedFont. The
 * four public builders only choose the text, box, base font and alignment, and pictureCaptions
 * collects them for one language.
 */
#include "SkinCaptions.h"

#include "SkinGeometry.h"
#include "SkinLabels.h"
#include "SkinStyle.h"

#include <QFontMetrics>

namespace z3::skin_builder {
namespace {

QString textOf(const SkinText& text, Language language)
{
    return QString::fromUtf8(text.in(language));
}

PictureCaption caption(const QString& text, const QRect& box, const QFont& font, int flags, int padding = 0)
{
    PictureCaption c;
    c.text = text;
    c.box = box;
    // Padding comes off the left and right only, so padding 6 on a 72 px stage button leaves 60 px
    // for the text at full height.
    c.room = box.adjusted(padding, 0, -padding, 0);
    c.font = fittedFont(font, c.text, c.room.size());
    c.flags = flags;
    return c;
}

} // namespace

QFont fittedFont(QFont font, const QString& text, QSize room)
{
    const auto fits = [&] {
        const QFontMetrics metrics(font);
        return metrics.horizontalAdvance(text) <= room.width() && metrics.height() <= room.height();
    };
    // Steps down one pixel per try; a font already at or below the floor is returned as it is,
    // whether it fits or not.
    while (font.pixelSize() > kCaptionFloorPixelSize && !fits())
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

PictureCaption profilesHeading(Language language)
{
    return caption(textOf(skin_text::kProfilesHeading, language), QRect(24, 70, 136, 30),
        captionFont(13, true), Qt::AlignLeft | Qt::AlignVCenter);
}

PictureCaption stageButtonCaption(Language language, int stage)
{
    // The stage is zero-based but the text shows stage + 1, so stage 0 reads "Stage 1".
    return caption(textOf(skin_text::kStageButton, language).arg(stage + 1),
        mainGeometry().regions[static_cast<size_t>(main_region::kFirstStageSelect + stage)].rect,
        captionFont(12), Qt::AlignCenter, 6);
}

PictureCaption stageLegendCaption(Language language, int stage)
{
    // Right of the stage's colour dot in its swatch.
    const QRect swatch = stageSwatch(stage);
    return caption(textOf(skin_text::kStageLegend, language).arg(stage + 1), swatch.adjusted(20, 0, 0, 0),
        captionFont(11), Qt::AlignLeft | Qt::AlignVCenter);
}

PictureCaption warningTitle(Language language)
{
    return caption(textOf(skin_text::kNotice, language), QRect(50, 14, 200, 24), captionFont(14, true),
        Qt::AlignLeft | Qt::AlignVCenter);
}

std::vector<PictureCaption> pictureCaptions(Language language)
{
    // Ten captions in this order: the heading, the warning title, then a button caption and a
    // legend caption for each of stages 0..3.
    std::vector<PictureCaption> captions = {profilesHeading(language), warningTitle(language)};
    for (int stage = 0; stage < 4; ++stage) {
        captions.push_back(stageButtonCaption(language, stage));
        captions.push_back(stageLegendCaption(language, stage));
    }
    return captions;
}

} // namespace z3::skin_builder
