#pragma once

#include "core/theme/app_theme.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace dovrel::test {

// Applies the light theme to the test program's application.
class ThemedTest : public testing::Test {
protected:
    void SetUp() override {
        AppTheme::applyLightTheme(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    }
};

}  // namespace dovrel::test
