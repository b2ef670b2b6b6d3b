#pragma once

#include "core/widgets/wheel_follows_focus.h"
#include "support/looked_at.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>

namespace dovrel::test {

// Turns the wheel `notches` notches (down when positive) with the pointer over the middle of
// `field`. A wheel sent by hand reaches only the widget it is sent to, so it goes to the field
// itself, where the window system's wheel arrives once the field's inner parts have left it.
inline void wheelOver(QWidget* field, int notches) {
    const QPoint middle = field->rect().center();
    for (int n = 0; n < std::abs(notches); ++n) {
        QWheelEvent wheel(middle, field->mapToGlobal(middle), QPoint(), QPoint(0, notches > 0 ? -120 : 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(field, &wheel);
    }
}

// What a field holds, as a user reads it.
inline QString heldValue(const QWidget* field) {
    if (const auto* box = qobject_cast<const QComboBox*>(field)) {
        return QString::number(box->currentIndex()) + QLatin1Char(' ') + box->currentText();
    }
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(field)) return spin->text();
    if (const auto* slider = qobject_cast<const QSlider*>(field)) return QString::number(slider->value());
    if (const auto* tabs = qobject_cast<const QTabBar*>(field)) {
        return QString::number(tabs->currentIndex()) + QLatin1Char(' ') + tabs->tabText(tabs->currentIndex());
    }
    return {};
}

// The vertical scroll bar of the nearest view around `field` that can still move that way,
// none when nothing around it scrolls.
inline QScrollBar* barThatScrolls(QWidget* field, int notches) {
    for (QWidget* p = field->parentWidget(); p; p = p->parentWidget()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(p);
        if (!area || !area->viewport()->isAncestorOf(field)) continue;
        QScrollBar* bar = area->verticalScrollBar();
        if (notches > 0 ? bar->value() < bar->maximum() : bar->value() > bar->minimum()) return bar;
    }
    return nullptr;
}

struct WheelPassed {
    int fields = 0;    // fields the wheel was turned over
    int scrolled = 0;  // of them, those over a page or list that scrolled
};

// Turns the wheel a notch down and a notch up over every field shown under `root` that a wheel
// would change, none of them holding the focus: each keeps what it holds, and the view around
// it that can scroll moves instead.
inline WheelPassed wheelOverEveryField(QWidget* root) {
    WheelPassed passed;
    for (QWidget* field : root->findChildren<QWidget*>()) {
        if (!WheelFollowsFocus::changesValue(field) || !shownUnder(field, root)) continue;
        SCOPED_TRACE((field->objectName().isEmpty() ? QString::fromLatin1(field->metaObject()->className())
                                                    : field->objectName())
                         .toStdString());
        if (field->hasFocus()) field->clearFocus();
        // A wheel from the window system would first give the field the focus.
        EXPECT_NE(field->focusPolicy() & Qt::WheelFocus, Qt::WheelFocus);
        const QString held = heldValue(field);
        ++passed.fields;
        for (const int notches : {1, -1}) {
            QScrollBar* bar = barThatScrolls(field, notches);
            const int before = bar ? bar->value() : 0;
            wheelOver(field, notches);
            EXPECT_EQ(heldValue(field).toStdString(), held.toStdString()) << notches;
            if (bar) {
                EXPECT_NE(bar->value(), before) << notches;
                passed.scrolled += notches > 0 ? 1 : 0;
            }
        }
    }
    return passed;
}

}  // namespace dovrel::test
