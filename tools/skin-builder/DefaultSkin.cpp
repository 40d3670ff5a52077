/*
 * Paints every picture of the default skin. The main, advanced and colour pages are whole-window
 * images in a given Look; besides these it paints the slider knob, the two menus, the warning box,
 * and the masks that give the window and the warning their shape. Each page starts from
 * blankWindow, then paintChrome paints the parts every page shares (background, logo, window
 * buttons, tabs, profile column, bottom bar), and a content function paints that page's own cards
 * over it. Button rectangles come from the geometry tables, so the pictures line up with the
 * regions the program hit-tests. Later paint covers earlier paint, so the order of calls inside
 * each function decides what ends up on top.
 */
#include "DefaultSkin.h"

#include "MouseArt.h"
#include "SkinCaptions.h"
#include "SkinGeometry.h"
#include "core/skin/LayoutRegions.h"

#include <QLinearGradient>
#include <QRadialGradient>

namespace z3::skin_builder {
namespace {

// The index goes straight into the regions array with no check, so it must be a valid main region
// number.
const RegionSpec& mainRegion(int index)
{
    return mainGeometry().regions[static_cast<size_t>(index)];
}

// Window-sized and filled with the dark base colour; every page picture starts from this.
QImage blankWindow()
{
    QImage image(kWindowWidth, kWindowHeight, QImage::Format_RGB32);
    image.fill(QColor(0x0A, 0x0C, 0x10));
    return image;
}

// Active-stage lights are lit when down; the button indicators blink
// between a bright over look and a dim down look.
Look activeLightLook(Look look)
{
    // Down and Over swap, and every other look becomes Normal.
    return look == Look::Down ? Look::Over : look == Look::Over ? Look::Down : Look::Normal;
}

// In Normal only the glyph is drawn, in a grey pen; other looks add a rounded fill behind it and
// draw the glyph in white. close draws a cross of two 10 px diagonals, otherwise a 12 px bar 4 px
// below the centre.
void paintWindowButton(QPainter& p, const QRect& rect, Look look, bool close)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (look != Look::Normal) {
        QColor fill = close ? (look == Look::Over ? palette::kAccent : palette::kAccentDeep)
                            : (look == Look::Over ? QColor(0x33, 0x3A, 0x46) : QColor(0x20, 0x25, 0x2E));
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }
    p.setPen(
        QPen(look == Look::Normal ? QColor(0xA8, 0xB0, 0xBD) : Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
    const QPointF c = QRectF(rect).center();
    if (close) {
        p.drawLine(c + QPointF(-5, -5), c + QPointF(5, 5));
        p.drawLine(c + QPointF(-5, 5), c + QPointF(5, -5));
    } else {
        p.drawLine(c + QPointF(-6, 4), c + QPointF(6, 4));
    }
    p.restore();
}

// The emblem is three parallelograms 8 px apart from x 44, the middle one in the brighter accent.
// The brand word, its suffix and a spaced subtitle follow.
void paintLogo(QPainter& p)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Emblem: three slanted claw strokes.
    for (int i = 0; i < 3; ++i) {
        QPainterPath claw;
        const qreal x = 44 + i * 8;
        claw.moveTo(x + 6, 13);
        claw.lineTo(x + 11, 13);
        claw.lineTo(x + 3, 41);
        claw.lineTo(x - 2, 41);
        claw.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(i == 1 ? palette::kAccentBright : palette::kAccent);
        p.drawPath(claw);
    }
    const QFont brand = brandFont(22, true);
    p.setFont(brand);
    p.setPen(Qt::white);
    p.drawText(QPointF(78, 33), "ZERRAT");
    // Measured so the suffix starts 6 px after the word (78 versus 84 + width), whatever width the
    // font actually gives.
    const int brandWidth = QFontMetrics(brand).horizontalAdvance("ZERRAT");
    p.setPen(palette::kAccentBright);
    p.drawText(QPointF(84 + brandWidth, 33), "Z3");
    QFont small = brandFont(9);
    small.setBold(false);
    small.setLetterSpacing(QFont::AbsoluteSpacing, 2.2);
    p.setFont(small);
    p.setPen(palette::kMuted);
    p.drawText(QPointF(80, 47), "GAMING MOUSE CONFIGURATOR");
    p.restore();
}

// A fixed box at (24, 520), 136 x 44, with a small mouse drawing on the left and two caption lines
// on the right; it sits inside the profile column card painted in paintChrome.
void paintDeviceBadge(QPainter& p)
{
    const QRect badge(24, 520, 136, 44);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(palette::kCardBorder, 1));
    p.setBrush(QColor(0x10, 0x13, 0x18));
    p.drawRoundedRect(QRectF(badge).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    paintMouse(p, QRectF(34, 526, 22, 32), palette::kAccent);
    paintCaption(
        p, QRect(64, 524, 92, 18), "ZERRAT Z3", brandFont(11), Qt::white, Qt::AlignLeft | Qt::AlignVCenter);
    paintCaption(p, QRect(64, 542, 92, 16), "USB · 3200 DPI", brandFont(9), palette::kMuted,
        Qt::AlignLeft | Qt::AlignVCenter);
    p.restore();
}

// A button's number, as the status prompt and the manual name the mouse's
// buttons: a badge on the callout line, against its label box.
void paintButtonNumber(QPainter& p, const QPointF& centre, int number)
{
    // A ring of radius kButtonNumberRadius with the number centred in the square that bounds it.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(palette::kAccent, 1.5));
    p.setBrush(QColor(0x10, 0x13, 0x18));
    p.drawEllipse(centre, kButtonNumberRadius, kButtonNumberRadius);
    p.setFont(brandFont(11));
    p.setPen(Qt::white);
    const qreal r = kButtonNumberRadius;
    p.drawText(
        QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), Qt::AlignCenter, QString::number(number));
    p.restore();
}

// The caption's box, text, font and flags come from the table; only the colour comes from the
// caller.
void paintPictureCaption(QPainter& p, const PictureCaption& caption, const QColor& colour)
{
    paintCaption(p, caption.box, caption.text, caption.font, colour, caption.flags);
}

} // namespace

void DefaultSkin::paintChrome(QPainter& p, Look look) const
{
    paintWindowBackground(p);
    paintLogo(p);
    // Region 12 gets the bar glyph and region 13 the cross.
    paintWindowButton(p, mainRegion(12).rect, look, false);
    paintWindowButton(p, mainRegion(13).rect, look, true);
    // Main regions 9 to 11 are painted as tabs, 4 to 8 as profiles, and 0, 14, 15 and 16 as plain
    // buttons.
    for (int tab = 9; tab <= 11; ++tab)
        paintButton(p, mainRegion(tab).rect, ButtonKind::Tab, look);

    // Profile column.
    paintCard(p, QRectF(16, 64, 152, 510));
    paintPictureCaption(p, profilesHeading(m_language), QColor(0xC9, 0xCF, 0xD8));
    p.fillRect(QRect(24, 99, 28, 2), palette::kAccent);
    for (int profile = 4; profile <= 8; ++profile)
        paintButton(p, mainRegion(profile).rect, ButtonKind::Profile, look);
    // A 1 px rule across the profile column, between the profile buttons and the command buttons.
    p.fillRect(QRect(28, 343, 128, 1), palette::kCardBorder);
    for (int command : {0, 14, 15, 16})
        paintButton(p, mainRegion(command).rect, ButtonKind::Plain, look);
    paintDeviceBadge(p);

    // Bottom bar: the status line's field, close and apply.
    const QRect status = mainRegion(1).rect;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The status field's border lightens in every look but Normal.
    p.setPen(QPen(look == Look::Normal ? palette::kCardBorder : QColor(0x4A, 0x52, 0x60), 1));
    p.setBrush(QColor(0x0C, 0x0E, 0x12));
    p.drawRoundedRect(QRectF(status).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xD2, 0x30));
    // A small dot 14 px in from the field's left edge; the +0.5 centres it on the field's middle
    // pixel row.
    p.drawEllipse(QPointF(status.left() + 14, status.center().y() + 0.5), 3, 3);
    p.restore();
    paintButton(p, mainRegion(2).rect, ButtonKind::Plain, look);
    paintButton(p, mainRegion(3).rect, ButtonKind::Primary, look);
}

// Each stage's row lies one pitch below the previous one: stage 2 starts at kStageRowTop + 2 *
// kStageRowPitch.
void DefaultSkin::paintSliderRow(QPainter& p, int stage, Look look) const
{
    const int y = kStageRowTop + stage * kStageRowPitch;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // A flat plate: the knob picture is copied onto it as a rectangle, so
    // the plate has the knob picture's exact background.
    const QRectF plate(kSliderLeft - 8, y - 2, 5 * kSliderStep + 24, kSliderHeight + 4);
    p.setPen(QPen(QColor(0x22, 0x27, 0x30), 1));
    p.setBrush(QColor(0x10, 0x13, 0x18));
    p.drawRoundedRect(plate.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    const qreal cy = y + kSliderHeight / 2.0;
    // Centre of the first of the five positions; tick i is i steps to its right.
    const qreal first = kSliderLeft + kSliderStep / 2.0;
    // The track spans every place a knob picture can cover, so a knob at
    // either end shows no stub of track beyond the main one.
    p.setPen(QPen(QColor(0x2C, 0x32, 0x3C), 4, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(
        QPointF(kSliderLeft + kKnobOffset, cy), QPointF(kSliderLeft + kKnobOffset + 5 * kSliderStep, cy));
    for (int position = 0; position < 5; ++position) {
        const QPointF tick(first + position * kSliderStep, cy);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x4A, 0x52, 0x60));
        p.drawEllipse(tick, 3, 3);
        // All five positions get the same ring in a given look, so the row's picture shows every
        // position hovered or pressed at once.
        if (look == Look::Normal)
            continue;
        // Hovering a position shows a ghost knob there; pressing fills it.
        p.setPen(QPen(look == Look::Over ? QColor(0xC8, 0x2A, 0x3E) : palette::kAccentBright, 2));
        p.setBrush(look == Look::Over ? QColor(0xE8, 0x1F, 0x37, 40) : QColor(0xE8, 0x1F, 0x37, 120));
        p.drawEllipse(tick, 9, 9);
    }
    p.restore();
}

// The knob is drawn on the slider plate's own colour and track, so copying the whole rectangle
// leaves no visible edge around it.
QImage DefaultSkin::sliderKnob() const
{
    // The program copies the top-left width x height of this picture 7 px
    // right of a position's rectangle, so the knob is centred 7 px left of
    // the picture's middle and the rest repeats the slider plate.
    QImage image(kSliderStep, kSliderHeight, QImage::Format_RGB32);
    image.fill(QColor(0x10, 0x13, 0x18));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal cy = kSliderHeight / 2.0;
    // Worked example: with a 40 px step and an offset of 7 the knob centre is at x 13.
    const qreal cx = kSliderStep / 2.0 - kKnobOffset;
    p.setPen(QPen(QColor(0x2C, 0x32, 0x3C), 4, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(0, cy), QPointF(kSliderStep, cy));
    QRadialGradient glow(QPointF(cx, cy), 13);
    glow.setColorAt(0, QColor(0xFF, 0x45, 0x5A, 120));
    glow.setColorAt(1, QColor(0xFF, 0x45, 0x5A, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    // The glow (radius 13) is painted first so the knob face (radius 8.5) and its white centre dot
    // cover its middle.
    p.drawEllipse(QPointF(cx, cy), 13, 13);
    QRadialGradient face(QPointF(cx - 2, cy - 3), 10);
    face.setColorAt(0, QColor(0xFF, 0x8A, 0x98));
    face.setColorAt(0.6, palette::kAccent);
    face.setColorAt(1, palette::kAccentDeep);
    p.setBrush(face);
    p.setPen(QPen(QColor(0xFF, 0xC0, 0xC8), 1.2));
    p.drawEllipse(QPointF(cx, cy), 8.5, 8.5);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(cx, cy), 2.5, 2.5);
    return image;
}

void DefaultSkin::paintMainContent(QPainter& p, Look look) const
{
    // Two cards, one for the six button slots and one for the DPI stages.
    const auto& regions = mainGeometry().regions;
    paintCard(p, QRectF(184, 106, 600, 232));
    paintCard(p, QRectF(184, 342, 600, 232));
    // Accent marks in front of the two section titles.
    p.fillRect(QRect(190, 119, 3, 14), palette::kAccent);
    p.fillRect(QRect(190, 351, 3, 14), palette::kAccent);

    // Function label boxes and their callout lines to the mouse.
    const QRectF mouseBox(418, 128, 136, 202);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Callout lines are drawn before the mouse, the label boxes and the lights, so those paint
    // over the ends of each line.
    for (int button = 0; button < 6; ++button) {
        const QRect label = regions[static_cast<size_t>(main_region::kFirstButton + button)].rect;
        const QPointF led = QRectF(regions[static_cast<size_t>(kButtonIndicatorBase + button)].rect).center();
        // A label left of its light starts its line at the label's right edge; a label on the
        // right starts at its left edge.
        const bool left = label.center().x() < led.x();
        const QPointF start(left ? label.right() + 1 : label.left(), label.center().y() + 0.5);
        // The line runs 26 px straight out from the label, toward the light, then diagonally to
        // the light's centre.
        const QPointF elbow(left ? start.x() + 26 : start.x() - 26, start.y());
        p.setPen(QPen(QColor(0x4A, 0x52, 0x60), 1));
        p.drawPolyline(QList<QPointF>{start, elbow, led});
        const qreal badge = kButtonNumberRadius + 3; // from the box's edge to the badge's centre
        // The badge centre is kButtonNumberRadius + 3 px beyond the label's edge, on the line;
        // buttons are numbered 1 to 6.
        paintButtonNumber(p, start + QPointF(left ? badge : -badge, 0), button + 1);
    }
    p.restore();
    paintMouse(p, mouseBox, palette::kAccent);
    for (int button = 0; button < 6; ++button) {
        paintButton(
            p, regions[static_cast<size_t>(main_region::kFirstButton + button)].rect, ButtonKind::Slot, look);
        paintLed(p, regions[static_cast<size_t>(kButtonIndicatorBase + button)].rect, look);
    }

    // DPI stages: light, stage button, slider, enable switch.
    for (int position = 0; position < 5; ++position)
        paintCaption(p, QRect(kSliderLeft + position * kSliderStep, 374, kSliderStep, 20),
            kDpiByPosition[static_cast<size_t>(position)], brandFont(10), palette::kMuted);
    for (int stage = 0; stage < 4; ++stage) {
        // Stage lights use activeLightLook, so the picture painted for Down shows them as Over and
        // the reverse.
        paintLed(p, regions[static_cast<size_t>(main_region::kFirstLevelIndicator + stage)].rect,
            activeLightLook(look));
        const QRect pill = regions[static_cast<size_t>(main_region::kFirstStageSelect + stage)].rect;
        paintButton(p, pill, ButtonKind::Plain, look);
        paintPictureCaption(p, stageButtonCaption(m_language, stage),
            look == Look::Normal ? QColor(0xB4, 0xBC, 0xC8) : Qt::white);
        paintSliderRow(p, stage, look);
        paintSwitch(p, regions[static_cast<size_t>(main_region::kFirstStageToggle + stage)].rect, look);
    }
    // A rule across the card, followed by the wheel's two choice buttons.
    p.fillRect(QRect(196, 532, 576, 1), palette::kCardBorder);
    paintButton(p, regions[main_region::kWheelOff].rect, ButtonKind::Choice, look);
    paintButton(p, regions[main_region::kWheelOn].rect, ButtonKind::Choice, look);
}

void DefaultSkin::paintAdvancedContent(QPainter& p, Look look) const
{
    // g carries both the region rectangles and the rectangles of the four controls framed below.
    const auto& g = advancedGeometry();
    const auto& r = g.regions;
    paintCard(p, QRectF(184, 106, 244, 468));
    paintCard(p, QRectF(432, 106, 352, 468));
    // Only frames are painted for these four controls; nothing is drawn inside them.
    for (const QRect& control : {g.nameEdit, g.macroList, g.eventList, g.repeatEdit})
        paintControlFrame(p, control);
    for (int button : {advanced_region::kImportMacros, advanced_region::kExportMacros,
             advanced_region::kNewMacro, advanced_region::kDeleteMacro, advanced_region::kRepeatCount})
        paintButton(p, r[static_cast<size_t>(button)].rect, ButtonKind::Plain, look);
    paintButton(p, r[advanced_region::kRecord].rect, ButtonKind::Record, look);
    paintButton(p, r[advanced_region::kRepeat].rect, ButtonKind::Choice, look);
    // Key press and release counters: read-only readouts.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The two counters get an empty rounded box each and no button look, so they do not change
    // with look.
    for (int counter : {advanced_region::kPressCount, advanced_region::kReleaseCount}) {
        p.setPen(QPen(palette::kCardBorder, 1));
        p.setBrush(QColor(0x0E, 0x10, 0x14));
        p.drawRoundedRect(QRectF(r[static_cast<size_t>(counter)].rect).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }
    p.restore();
}

void DefaultSkin::paintColourContent(QPainter& p, Look look, const QColor& preview) const
{
    const auto& r = colourGeometry();
    paintCard(p, QRectF(184, 106, 244, 468));
    paintCard(p, QRectF(432, 106, 352, 468));
    // Colour regions 0 to 3 are the mode choices.
    for (int mode = 0; mode < 4; ++mode)
        paintButton(p, r[static_cast<size_t>(mode)].rect, ButtonKind::Choice, look);

    // DPI readout and the stage colour legend.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRect readout = r[colour_region::kDpiText].rect;
    p.setPen(QPen(palette::kCardBorder, 1));
    p.setBrush(QColor(0x0E, 0x10, 0x14));
    p.drawRoundedRect(QRectF(readout).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    // A 3 px accent bar on the readout's left edge, inset 10 px from its top and bottom.
    p.fillRect(QRect(readout.left() + 1, readout.top() + 10, 3, readout.height() - 20), palette::kAccent);
    for (int stage = 0; stage < 4; ++stage) {
        const QRect swatch = stageSwatch(stage);
        const QColor colour = QColor::fromRgb(kStageColours[static_cast<size_t>(stage)]);
        // Each legend dot is centred 9 px in from its swatch's left edge, radius 7, and fades to
        // transparent at its rim.
        QRadialGradient dot(QPointF(swatch.left() + 9, swatch.center().y() + 0.5), 7);
        dot.setColorAt(0, colour.lighter(150));
        dot.setColorAt(0.6, colour);
        dot.setColorAt(1, QColor(colour.red(), colour.green(), colour.blue(), 0));
        p.setPen(Qt::NoPen);
        p.setBrush(dot);
        p.drawEllipse(QPointF(swatch.left() + 9, swatch.center().y() + 0.5), 7, 7);
        paintPictureCaption(p, stageLegendCaption(m_language, stage), QColor(0xB4, 0xBC, 0xC8));
    }

    // The preview stage: a dark plate with the mouse in its LED colour.
    const QRect stage = r[colour_region::kLedPreview].rect;
    // The plate's gradient reaches 0.7 of the stage's width from its centre.
    QRadialGradient plate(QRectF(stage).center(), stage.width() * 0.7);
    plate.setColorAt(0, QColor(0x1A, 0x1E, 0x26));
    plate.setColorAt(1, QColor(0x0C, 0x0E, 0x12));
    p.setPen(QPen(palette::kCardBorder, 1));
    p.setBrush(plate);
    p.drawRoundedRect(QRectF(stage).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    p.restore();
    p.save();
    // Clipped 1 px inside the plate, so the mouse drawing never covers the plate's border.
    p.setClipRect(stage.adjusted(1, 1, -1, -1));
    // A 150 x 226 box whose left edge is 74 px left of the stage's centre, starting 46 px below
    // its top, painted in the preview colour.
    paintMouse(p, QRectF(stage.center().x() - 74, stage.top() + 46, 150, 226), preview, true);
    p.restore();
}

QImage DefaultSkin::mainPage(Look look) const
{
    // The same three steps for every page: blank window, shared chrome, then the page content
    // painted over it.
    QImage image = blankWindow();
    QPainter p(&image);
    paintChrome(p, look);
    paintMainContent(p, look);
    return image;
}

QImage DefaultSkin::advancedPage(Look look) const
{
    QImage image = blankWindow();
    QPainter p(&image);
    paintChrome(p, look);
    paintAdvancedContent(p, look);
    return image;
}

QImage DefaultSkin::colourPage(Look look, const QColor& preview) const
{
    QImage image = blankWindow();
    QPainter p(&image);
    paintChrome(p, look);
    paintColourContent(p, look, preview);
    return image;
}

// Drawn without anti-aliasing, which the painter does not turn on by default.
QImage DefaultSkin::mainMask() const
{
    // Dark inside, light outside; anti-aliasing is off so every edge pixel
    // is clearly one or the other even after JPEG compression.
    QImage image(kWindowWidth, kWindowHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPath(windowOutline());
    return image;
}

// A black picture that carries only a size.
QImage DefaultSkin::sizeOnly(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

// categoryFrom counts rows from 1, and 0 means no category rows. For menu() (10 rows, categoryFrom
// 7) rows 7 to 10 get an arrow and the divider under row 6 is the brighter group-end rule;
// advancedMenu passes 0, so it has no arrows and only plain dividers.
QImage DefaultSkin::menuPicture(int width, int rowHeight, int rows, int categoryFrom, Look look) const
{
    // One pixel line more than the rows: the menu's shape ends there.
    QImage image(width, rows * rowHeight + 1, QImage::Format_RGB32);
    image.fill(QColor(0x14, 0x17, 0x1D));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (int row = 0; row < rows; ++row) {
        const QRect band(0, row * rowHeight, width, rowHeight);
        if (look != Look::Normal) {
            QLinearGradient fill(band.topLeft(), band.topRight());
            fill.setColorAt(0, look == Look::Over ? QColor(0x3A, 0x12, 0x1A) : QColor(0x5A, 0x0C, 0x18));
            fill.setColorAt(1, look == Look::Over ? QColor(0x22, 0x14, 0x19) : QColor(0x2E, 0x0A, 0x11));
            p.fillRect(band.adjusted(1, 0, -1, 0), fill);
            // The accent bar on the left of each row is 3 px wide and inset 3 px from the row's
            // top and bottom.
            p.fillRect(QRect(1, band.top() + 3, 3, rowHeight - 6),
                look == Look::Over ? palette::kAccent : palette::kAccentBright);
        }
        const bool category = categoryFrom > 0 && row + 1 >= categoryFrom;
        if (category) {
            p.setPen(QPen(look == Look::Normal ? palette::kMuted : palette::kAccentBright, 1.6, Qt::SolidLine,
                Qt::RoundCap, Qt::RoundJoin));
            const QPointF tip(width - 14, band.center().y() + 0.5);
            p.drawPolyline(QList<QPointF>{tip + QPointF(-4, -5), tip, tip + QPointF(-4, 5)});
        }
        // Each row but the last gets a divider on its bottom pixel row, 10 px in from both sides.
        if (row + 1 < rows) {
            const bool groupEnd = categoryFrom > 0 && row + 2 == categoryFrom;
            p.fillRect(QRect(10, band.bottom(), width - 20, 1),
                groupEnd ? QColor(0x4A, 0x52, 0x60) : QColor(0x20, 0x25, 0x2D));
        }
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x3A, 0x41, 0x4D), 1));
    // The half-pixel offset puts the 1 px frame on whole pixels, and its bottom edge falls on the
    // extra pixel row: for 10 rows of height h, the image is 10h + 1 high and the frame's bottom
    // is on row 10h.
    p.drawRect(QRectF(0.5, 0.5, width - 1, rows * rowHeight));
    // A 2 px accent strip across the top, painted after the frame so it covers the frame's top
    // edge.
    p.fillRect(QRect(0, 0, width, 2), palette::kAccent);
    return image;
}

QImage DefaultSkin::menu(Look look) const
{
    return menuPicture(kMenuWidth, kMenuRowHeight, 10, 7, look);
}

QImage DefaultSkin::advancedMenu(Look look) const
{
    return menuPicture(kAdvancedMenuWidth, kAdvancedMenuRowHeight, 12, 0, look);
}

namespace {

// The same shape as the window: 16 px chamfers at the top-left and bottom-right corners.
QPainterPath warningOutline()
{
    const qreal w = kWarningWidth;
    const qreal h = kWarningHeight;
    QPainterPath path;
    path.moveTo(16, 0);
    path.lineTo(w, 0);
    path.lineTo(w, h - 16);
    path.lineTo(w - 16, h);
    path.lineTo(0, h);
    path.lineTo(0, 16);
    path.closeSubpath();
    return path;
}

} // namespace

QImage DefaultSkin::warning(Look look) const
{
    QImage image(kWarningWidth, kWarningHeight, QImage::Format_RGB32);
    // The corners that the outline cuts off keep this dark base colour.
    image.fill(QColor(0x0A, 0x0C, 0x10));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, kWarningHeight);
    fill.setColorAt(0, QColor(0x1C, 0x20, 0x28));
    fill.setColorAt(1, QColor(0x11, 0x14, 0x19));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(warningOutline());
    p.setPen(QPen(palette::kAccent, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(warningOutline());
    // A second accent stroke, parallel to the top-left chamfer and 1 px inside it.
    p.drawLine(QPointF(1, 17), QPointF(17, 1));

    // Header: a warning sign and the title.
    QPainterPath sign;
    // A triangle with a mark cut into it: a short line and a dot in a dark pen.
    sign.moveTo(30, 16);
    sign.lineTo(41, 36);
    sign.lineTo(19, 36);
    sign.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xC2, 0x2E));
    p.drawPath(sign);
    p.setPen(QPen(QColor(0x1A, 0x12, 0x00), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(30, 23), QPointF(30, 29));
    p.drawPoint(QPointF(30, 33));
    paintPictureCaption(p, warningTitle(m_language), Qt::white);
    // A rule under the header, 20 px in from each side.
    p.fillRect(QRect(20, 46, kWarningWidth - 40, 1), palette::kCardBorder);

    // Only the two button faces depend on look; everything else in the box is the same in every
    // look.
    const auto& r = warningGeometry();
    paintButton(p, r[warning_region::kContinue].rect, ButtonKind::Plain, look);
    paintButton(p, r[warning_region::kCancel].rect, ButtonKind::Plain, look);
    return image;
}

// Uses the same rule as mainMask, black inside the outline and white outside, on the same path as
// the picture.
QImage DefaultSkin::warningMask() const
{
    QImage image(kWarningWidth, kWarningHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPath(warningOutline());
    return image;
}

} // namespace z3::skin_builder
