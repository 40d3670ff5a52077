#pragma once

#include "core/app/AppIdentity.h"
#include "platform/text/QtText.h"

#include <QIcon>
#include <QString>

namespace z3 {

// The title by which the main window is known to the user and to a second
// copy, and the application's icon (from the compiled-in resources).
inline const QString kMainWindowTitle = qText(kMainWindowTitleText);
inline const QString kInstanceLockName = qText(kInstanceLockNameText);

QIcon applicationIcon();

} // namespace z3
