#include "platform/skin/LabelFont.h"

#include <QStringList>

namespace z3 {

QFont labelFont(Language language)
{
    // Mapped once, to the fonts the install step provides, in order of
    // preference; every later font of that name finds them.
    static const bool mapped = [] {
        QFont::insertSubstitutions(QStringLiteral("宋体"),
            {QStringLiteral("AR PL UMing CN"), QStringLiteral("WenQuanYi Micro Hei"),
                QStringLiteral("Noto Sans CJK SC")});
        return true;
    }();
    (void)mapped;
    QFont font(QStringLiteral("宋体"));
    if (language == Language::English)
        font.setFamilies(
            {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("DejaVu Sans"), QStringLiteral("宋体")});
    font.setPointSize(10);
    return font;
}

QFont warningTextFont()
{
    QFont font(QStringLiteral("Consolas"));
    font.setPointSize(10);
    return font;
}

} // namespace z3
