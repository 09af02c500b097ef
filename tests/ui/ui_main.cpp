// View tests run inside one QApplication (offscreen).
#include "ui/common/fonts.h"
#include "ui/common/guarded_application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // A platform already set in the environment wins, and the choice must precede the application
    // object, because Qt picks its platform plugin while constructing it.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    qv::GuardedApplication app(argc, argv);
    qv::MapWindowsFonts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
