// Entry of the Qt test binary: a QApplication on the offscreen platform
// unless the caller chose one (test discovery runs us without any env).
#include "ui/common/AccessibleMenu.h"

#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // As the program does, before and after the application exists.
    z3::installAccessibleMenus();
    QApplication app(argc, argv);
    z3::installAccessibleMenus();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
