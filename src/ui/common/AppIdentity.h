#pragma once

#include "core/app/AppIdentity.h"
#include "core/i18n/Language.h"
#include "core/text/UserTexts.h"
#include "platform/text/QtText.h"

#include <QIcon>
#include <QString>

namespace z3 {

// The title by which the main window and the program's message boxes are
// known to the user, in the window's language, and the application's icon
// (from the compiled-in resources).
inline QString mainWindowTitle(Language language)
{
    return qText(text::in(language, text::kMainWindowTitle));
}
inline const QString kInstanceLockName = qText(kInstanceLockNameText);

QIcon applicationIcon();

// Makes applicationIcon() the icon every window of the program takes, once.
// Its eight sizes are decoded when it is set, so the program sets it after
// its first frame (or before a message box shown earlier than that).
void useApplicationIcon();

} // namespace z3
