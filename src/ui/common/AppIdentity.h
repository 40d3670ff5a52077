#pragma once

#include "core/app/AppIdentity.h"

#include <QIcon>
#include <QString>

namespace z3 {

// The title by which the main window is known to the user and to a second
// copy, and the application's icon (from the compiled-in resources).
inline const QString kMainWindowTitle
    = QString::fromUtf8(kMainWindowTitleText.data(), static_cast<qsizetype>(kMainWindowTitleText.size()));
inline const QString kInstanceLockName
    = QString::fromUtf8(kInstanceLockNameText.data(), static_cast<qsizetype>(kInstanceLockNameText.size()));

QIcon applicationIcon();

} // namespace z3
