/*
 * Gives QMenus a flat, owner-drawn look through one shared QProxyStyle whose item sizes, colours
 * and fill rectangles come from the owner_drawn_menu rules. The style zeroes the menu margins and
 * submenu overlap and draws a one-pixel panel frame. It measures each item from its kind and text
 * length and paints backgrounds, the selection, labels and submenu arrows itself, leaving every
 * other control to the base style. applyOwnerDrawnMenuStyle walks a menu's submenu tree and sets
 * the style on each menu once.
 */
#include "OwnerDrawnMenuStyle.h"

#include "core/menu/OwnerDrawnMenu.h"
#include "platform/skin/PixelRectQt.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <algorithm>
#include <unordered_set>

namespace z3 {
namespace {

namespace rules = owner_drawn_menu;

// Chosen so that the texts fit their measured widths: a CJK character of an
// 11-pixel font is 11 pixels wide, and a two-character item is 16 + 16.
constexpr int kTextPixelSize = 11;
constexpr int kPanelWidth = 1;
// The colour of the one-pixel frame drawn around each menu panel.
const QColor kPanelFrame(0, 84, 107);

QColor toQColor(rules::Rgb colour)
{
    return QColor(colour.red, colour.green, colour.blue);
}

void paint(QPainter& painter, const std::vector<rules::Fill>& fills)
{
    // Fills are painted in order, so later fills cover earlier ones.
    for (const rules::Fill& fill : fills)
        painter.fillRect(toQRect(fill.rect), toQColor(fill.colour));
}

rules::ItemKind kindOf(const QStyleOptionMenuItem& item)
{
    switch (item.menuItemType) {
    case QStyleOptionMenuItem::Separator:
        return rules::ItemKind::Separator;
    case QStyleOptionMenuItem::SubMenu:
        return rules::ItemKind::Submenu;
    default:
        // Every other item type, including plain and checkable items, is measured and drawn as a
        // command.
        return rules::ItemKind::Command;
    }
}

class OwnerDrawnMenuStyle final : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        switch (metric) {
        case PM_MenuPanelWidth:
            // Matches the one-pixel frame that drawPrimitive draws for PE_FrameMenu.
            return kPanelWidth;
        case PM_MenuHMargin:
        case PM_MenuVMargin:
        case PM_MenuDesktopFrameWidth:
        case PM_SubMenuOverlap:
            // With no margins, desktop frame or overlap, the items fill the panel inside the frame
            // and submenus sit flush beside their parent.
            return 0;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
        const QWidget* widget) const override
    {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (type != CT_MenuItem || item == nullptr)
            return QProxyStyle::sizeFromContents(type, option, size, widget);
        const rules::ItemSize measured
            = rules::measureItem(kindOf(*item), static_cast<size_t>(item->text.size()));
        // QMenu leaves out items of no width: a separator or an empty text
        // still takes its row.
        return {std::max(measured.width, 1), measured.height};
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget) const override
    {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        // Checked before the menu-item test because the empty area's option need not be a menu
        // item; the space below the last item gets the item background.
        if (element == CE_MenuEmptyArea) {
            painter->fillRect(option->rect, toQColor(rules::kItemBackground));
            return;
        }
        if (element != CE_MenuItem || item == nullptr)
            return QProxyStyle::drawControl(element, option, painter, widget);
        drawItem(*item, *painter);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget) const override
    {
        switch (element) {
        case PE_PanelMenu:
            painter->fillRect(option->rect, toQColor(rules::kItemBackground));
            return;
        case PE_FrameMenu:
            painter->save();
            painter->setPen(kPanelFrame);
            painter->setBrush(Qt::NoBrush);
            // The rectangle is shrunk by one on the right and bottom because drawRect with a
            // one-pixel pen reaches one pixel past its width and height.
            painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
            painter->restore();
            return;
        default:
            QProxyStyle::drawPrimitive(element, option, painter, widget);
        }
    }

private:
    static void drawItem(const QStyleOptionMenuItem& item, QPainter& painter)
    {
        const rules::ItemKind kind = kindOf(item);
        const QRect& rect = item.rect;
        // save and restore keep the font, pen, brush and render hint set below from reaching the
        // menu's other painting.
        painter.save();
        if (kind == rules::ItemKind::Separator) {
            paint(painter, rules::separatorFrame(toPixelRect(rect)));
            painter.restore();
            return;
        }
        if (item.state & State_Selected)
            paint(painter, rules::selectedItem(toPixelRect(rect)));
        else
            painter.fillRect(rect, toQColor(rules::kItemBackground));

        QFont font = item.font;
        // The fixed pixel size replaces the item font's own size, keeping the text within the
        // measured widths.
        font.setPixelSize(kTextPixelSize);
        painter.setFont(font);
        painter.setPen(toQColor(rules::kText));
        // Only the label: the menus carry no shortcut column.
        const QString text = item.text.left(item.text.indexOf(QLatin1Char('\t')));
        painter.drawText(rect.adjusted(rules::kTextIndent, 0, 0, 0),
            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, text);

        if (kind == rules::ItemKind::Submenu) {
            // A small white arrow in the blanks the submenu texts end with.
            const int x = rect.right() - 7;
            const int y = rect.center().y();
            const QPoint arrow[] = {QPoint(x, y - 4), QPoint(x + 4, y), QPoint(x, y + 4)};
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(toQColor(rules::kText));
            painter.drawPolygon(arrow, 3);
        }
        painter.restore();
    }
};

void styleTree(QMenu& menu, std::unordered_set<QMenu*>& seen)
{
    // A menu may appear as the submenu of several items (or of itself):
    // style each one once.
    if (!seen.insert(&menu).second)
        return;
    menu.setStyle(&ownerDrawnMenuStyle());
    for (QAction* action : menu.actions())
        if (QMenu* submenu = action->menu())
            styleTree(*submenu, seen);
}

} // namespace

QStyle& ownerDrawnMenuStyle()
{
    // Created on first use and parented to the application object; if that object deletes it, the
    // QPointer becomes null and a later call makes a new one.
    static QPointer<QStyle> style;
    if (!style) {
        style = new OwnerDrawnMenuStyle;
        style->setParent(qApp);
    }
    return *style;
}

void applyOwnerDrawnMenuStyle(QMenu& menu)
{
    std::unordered_set<QMenu*> seen;
    styleTree(menu, seen);
}

} // namespace z3
