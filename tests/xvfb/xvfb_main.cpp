// View tests on a real X server (Xvfb) run inside one QApplication on its platform.
#include "ui/common/guarded_application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qv::GuardedApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
