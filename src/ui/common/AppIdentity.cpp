#include "ui/common/AppIdentity.h"

#include <QGuiApplication>

namespace z3 {

QIcon applicationIcon()
{
    // One drawing per size: the small ones are simplified, not scaled down.
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1x%1/apps/zerrat-z3.png").arg(size), QSize(size, size));
    return icon;
}

void useApplicationIcon()
{
    if (QGuiApplication::windowIcon().isNull())
        QGuiApplication::setWindowIcon(applicationIcon());
}

} // namespace z3
