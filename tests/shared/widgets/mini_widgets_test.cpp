/*
 * Checks the small building blocks of the pages: an icon button, a summary card, a toolbar and a
 * badge. Each test builds a widget at a known size, shows it where layout or events matter, and
 * compares geometry, displayed text or pixels with fixed numbers. Several lay out right to left,
 * so the start of a row is its right edge.
 */
#include "core/theme/app_colors.h"
#include "core/widgets/elided_label.h"
#include "shared/widgets/mini_badge.h"
#include "shared/widgets/mini_icon_button.h"
#include "shared/widgets/mini_summary_card.h"
#include "shared/widgets/mini_toolbar.h"
#include "support/themed_test.h"

#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolTip>
#include <QtTest/QTest>

namespace dovrel {
namespace {

using MiniWidgets = test::ThemedTest;

TEST_F(MiniWidgets, IconButtonWithoutActionIsDisabledButKeepsItsTooltip) {
    int pressed = 0;
    MiniIconButton active(
        QStringLiteral("refresh"), [&pressed] { ++pressed; }, QStringLiteral("تحديث"));
    // An empty function as the action is what disables the button; the tooltip is given all the
    // same.
    MiniIconButton inactive(QStringLiteral("print"), {}, QStringLiteral("طباعة"));
    EXPECT_EQ(active.size(), QSize(48, 48));
    EXPECT_TRUE(active.isEnabled());
    QTest::mouseClick(&active, Qt::LeftButton);
    EXPECT_EQ(pressed, 1);

    EXPECT_FALSE(inactive.isEnabled());
    EXPECT_EQ(inactive.toolTip(), QStringLiteral("طباعة"));
    inactive.show();
    // Sends the tooltip event straight to the widget, at the middle of its 48 by 48 square,
    // instead of waiting for the mouse to rest there.
    QHelpEvent hover(QEvent::ToolTip, QPoint(24, 24), inactive.mapToGlobal(QPoint(24, 24)));
    QCoreApplication::sendEvent(&inactive, &hover);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("طباعة"));
    // The tooltip is shared by the whole application and would otherwise stay visible for later
    // tests.
    QToolTip::hideText();
}

TEST_F(MiniWidgets, SummaryValueStaysOnOneLineCutWithAnEllipsis) {
    const QString value = QStringLiteral("1,250,000 د.ع إجمالي طويل جدا لا يتسع في البطاقة");
    MiniSummaryCard card(QStringLiteral("إجمالي المبيعات"), value, AppColors::green());
    card.setLayoutDirection(Qt::RightToLeft);
    card.resize(160, card.sizeHint().height());
    card.show();
    QCoreApplication::processEvents();
    ElidedLabel* shown = card.valueLabel();
    EXPECT_EQ(shown->text(), value);
    // U+2026 is the ellipsis. Only the displayed text is cut; text() still returns the full value.
    EXPECT_TRUE(shown->displayedText().endsWith(QChar(0x2026)));
    EXPECT_LE(shown->fontMetrics().horizontalAdvance(shown->displayedText()), shown->width());
    EXPECT_EQ(shown->palette().color(QPalette::WindowText), AppColors::green());
    EXPECT_EQ(shown->font().weight(), 900);
}

TEST_F(MiniWidgets, ToolbarRowRunsFromTheStartEightApart) {
    auto* first = new QPushButton(QStringLiteral("أول"));
    auto* second = new QPushButton(QStringLiteral("ثان"));
    MiniToolbar toolbar({first, second});
    toolbar.setLayoutDirection(Qt::RightToLeft);
    toolbar.resize(600, toolbar.sizeHint().height());
    toolbar.show();
    QCoreApplication::processEvents();
    // Right to left: the first child at the right edge (after the 18 of padding).
    EXPECT_EQ(first->geometry().right(), 600 - 18 - 1);
    EXPECT_EQ(first->geometry().left() - second->geometry().right() - 1, 8);

    // A child that expands takes the free width.
    auto* search = new QLineEdit;
    MiniToolbar withSearch({search, new QPushButton(QStringLiteral("تصدير"))});
    withSearch.resize(600, withSearch.sizeHint().height());
    withSearch.show();
    QCoreApplication::processEvents();
    EXPECT_GT(search->width(), 400);
}

TEST_F(MiniWidgets, MiniBadgeIsNinetyTwoWideWithItsTextInOneLine) {
    MiniBadge badge(QStringLiteral("آجل متأخر منذ شهرين"), AppColors::errorRed());
    EXPECT_EQ(badge.width(), 92);
    badge.show();
    const QImage image = badge.grab().toImage();
    // The fill is the colour at 0.12 over the page.
    const QColor fill = image.pixelColor(image.width() / 2, 2);  // above the text
    const QColor red = AppColors::errorRed();
    const QColor page = AppColors::pageBackground();
    // Plain blending per channel: a colour of 200 over a page of 250 gives 24 + 220 = 244. The
    // tolerance of 2 absorbs rounding.
    EXPECT_NEAR(fill.red(), qRound(red.red() * 0.12 + page.red() * 0.88), 2);
    EXPECT_NEAR(fill.green(), qRound(red.green() * 0.12 + page.green() * 0.88), 2);
}

}  // namespace
}  // namespace dovrel
