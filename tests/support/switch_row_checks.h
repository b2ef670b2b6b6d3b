#pragma once

#include "core/widgets/switch_row.h"
#include "core/widgets/toggle_switch.h"

#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace dovrel::test {

// The switch row whose switch is named `name` under `root`, or none.
inline SwitchRow* switchRowOf(const QWidget* root, const QString& name) {
    auto* toggle = root->findChild<ToggleSwitch*>(name);
    return toggle ? dynamic_cast<SwitchRow*>(toggle->parentWidget()) : nullptr;
}

// Whether the on/off choice named `name` is a switch in a row titled `title`, with no check
// box left anywhere under `root`.
inline ::testing::AssertionResult isSwitchRow(const QWidget* root, const QString& name,
                                              const QString& title) {
    if (const auto boxes = root->findChildren<QCheckBox*>(); !boxes.isEmpty()) {
        return ::testing::AssertionFailure()
               << "a check box is shown: " << boxes.first()->text().toStdString();
    }
    const SwitchRow* row = switchRowOf(root, name);
    if (!row) return ::testing::AssertionFailure() << name.toStdString() << " is no switch row";
    if (row->title() != title) {
        return ::testing::AssertionFailure() << "titled " << row->title().toStdString();
    }
    return ::testing::AssertionSuccess();
}

// Turns the switch named `name` by a click on its row's title, as a user does.
inline void clickSwitchRow(const QWidget* root, const QString& name) {
    SwitchRow* row = switchRowOf(root, name);
    ASSERT_NE(row, nullptr) << name.toStdString();
    const QLabel* title = row->findChild<QLabel*>();
    ASSERT_NE(title, nullptr);
    QTest::mouseClick(row, Qt::LeftButton, Qt::NoModifier,
                      title->geometry().center());
}

}  // namespace dovrel::test
