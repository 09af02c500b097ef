// The browser tests run on a real X server (Xvfb) with the web engine prepared as the program does.
#include "ui/info_windows/web_engine_setup.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qv::PrepareWebEngine();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
