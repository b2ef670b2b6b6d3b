/*
 * Checks that a settings row and its switch act as one control, turned by the switch, the title
 * text or the space key. The fixture shows a real row and waits for it to be exposed before events
 * are sent, and a spy on the switch's signal counts the turns. The knob test uses a bare switch
 * and compares its knob rectangle with the grabbed pixels.
 */
#include "core/theme/app_colors.h"
#include "core/widgets/switch_row.h"
#include "core/widgets/toggle_switch.h"
#include "support/themed_test.h"

#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;

class SwitchRowTest : public test::ThemedTest {
protected:
    // The row shown at a settings card's width, so clicks land where a user's would.
    SwitchRow& show(const QString& title, const QString& subtitle = QString()) {
        // Destroys the row of an earlier call, so a reference from that call must not be used
        // again.
        row = std::make_unique<SwitchRow>(title, subtitle);
        row->resize(520, row->sizeHint().height());
        row->show();
        // EXPECT, since ASSERT returns void and cannot stand in a function that returns a
        // reference.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(row.get()));
        return *row;
    }

    std::unique_ptr<SwitchRow> row;
};

TEST_F(SwitchRowTest, TurnsFromTheSwitchTheTextOrTheKeyboardAndReportsEachTurnOnce) {
    SwitchRow& r = show(u"السماح بالبيع بالسالب"_s);
    ToggleSwitch* toggle = r.toggle();
    QSignalSpy turns(toggle, &QAbstractButton::toggled);
    EXPECT_FALSE(toggle->isChecked());

    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_TRUE(toggle->isChecked());
    // A click on the title, away from the switch, turns it as well.
    auto* title = r.findChild<QLabel*>();
    ASSERT_NE(title, nullptr);
    // Sent to the label itself, so this covers the way from the text to the switch.
    QTest::mouseClick(title, Qt::LeftButton, {}, QPoint(4, title->height() / 2));
    EXPECT_FALSE(toggle->isChecked());
    toggle->setFocus();
    QTest::keyClick(toggle, Qt::Key_Space);
    EXPECT_TRUE(toggle->isChecked());

    // A click handled twice would turn the switch there and back and leave extra signals here.
    ASSERT_EQ(turns.size(), 3);
    EXPECT_EQ(turns.at(0).at(0).toBool(), true);
    EXPECT_EQ(turns.at(1).at(0).toBool(), false);
    EXPECT_EQ(turns.at(2).at(0).toBool(), true);
}

TEST_F(SwitchRowTest, APressThatLeavesTheRowOrADisabledRowTurnsNothing) {
    SwitchRow& r = show(u"تفعيل التنبيهات"_s);
    QSignalSpy turns(r.toggle(), &QAbstractButton::toggled);
    QTest::mousePress(&r, Qt::LeftButton, {}, QPoint(10, 10));
    // Released 40 px beyond the right edge: a press inside the row is not enough to turn it.
    QTest::mouseRelease(&r, Qt::LeftButton, {}, QPoint(r.width() + 40, 10));
    // Disabling the row disables its children too, so both the row and the switch are tried.
    r.setEnabled(false);
    QTest::mouseClick(&r, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseClick(r.toggle(), Qt::LeftButton);
    EXPECT_FALSE(r.toggle()->isChecked());
    EXPECT_EQ(turns.size(), 0);
}

TEST_F(SwitchRowTest, NamesItsSwitchWithItsTitleAndShowsTheSubtitleOnlyWhenGiven) {
    const struct {
        QString title;
        QString subtitle;
    } rows[] = {
        {u"طباعة تلقائية بعد الحفظ"_s, QString()},
        {u"الانتقال مباشرة إلى الكمية بعد إضافة المنتج"_s,
         u"يحدد سطر المنتج ويركز فورًا على حقل الكمية لتسريع عمل الكاشير."_s},
    };
    for (const auto& c : rows) {
        SwitchRow& r = show(c.title, c.subtitle);
        EXPECT_EQ(r.title(), c.title);
        EXPECT_EQ(r.subtitle(), c.subtitle);
        EXPECT_EQ(r.toggle()->text(), c.title);
        // The keyboard focus goes to the switch, not to the label, so the switch has to carry the
        // title for a screen reader.
        EXPECT_EQ(r.toggle()->accessibleName(), c.title);
        QStringList shown;
        for (QLabel* label : r.findChildren<QLabel*>()) {
            // A subtitle label that exists but is hidden does not count as shown.
            if (label->isVisible()) shown << label->text();
        }
        EXPECT_EQ(shown.size(), c.subtitle.isEmpty() ? 1 : 2) << c.title.toStdString();
        EXPECT_TRUE(shown.contains(c.title));
    }
}

// The knob stands at the end of the line when on: the left in Arabic, the right in English.
TEST_F(SwitchRowTest, TheKnobStandsAtTheEndOfTheLineWhenOnInEitherDirection) {
    for (const Qt::LayoutDirection direction : {Qt::RightToLeft, Qt::LeftToRight}) {
        ToggleSwitch toggle(u"x"_s);
        toggle.setLayoutDirection(direction);
        toggle.resize(toggle.sizeHint());
        const qreal middle = toggle.width() / 2.0;
        const bool endIsLeft = direction == Qt::RightToLeft;
        // Off, the knob stands at the start of the line: in Arabic that is the right half, hence
        // the negation.
        EXPECT_EQ(toggle.knobRect().center().x() < middle, !endIsLeft);
        toggle.setChecked(true);
        // Read straight after the change, so the rectangle must already be at the far end, with no
        // animation to wait for.
        const QRectF knob = toggle.knobRect();
        EXPECT_EQ(knob.center().x() < middle, endIsLeft);
        // Painted so: a white knob on the orange track.
        const QImage image = toggle.grab().toImage();
        EXPECT_EQ(image.pixelColor(knob.center().toPoint()), AppColors::white());
        // 6 px beside the knob on the side facing the start, where the track is bare when on:
        // right of the knob in Arabic, left in English.
        const QPoint track(static_cast<int>(endIsLeft ? knob.right() + 6 : knob.left() - 6),
                           static_cast<int>(knob.center().y()));
        EXPECT_EQ(image.pixelColor(track), AppColors::brandOrange());
    }
}

}  // namespace
}  // namespace dovrel
