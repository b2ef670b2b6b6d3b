/*
 * Runs the GoogleTest cases under one shared QApplication, offscreen unless the environment names
 * a platform.
 */
#include "support/test_environment.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Must precede QApplication, which loads its platform plugin during construction.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                      : qgetenv("QT_QPA_PLATFORM"));
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    dovrel::test::prepareTestApplication();
    return RUN_ALL_TESTS();
}
