/*
 * Checks the theme by what widgets finally show: resolved fonts, the values of the text styles,
 * and pixels read from grabbed images. Style properties such as the error mark or the button
 * variant are set first, then the widget is shown and pending events run, and then a few chosen
 * points are compared with the palette. The sample points are picked to miss rounded corners,
 * borders and text, so a change of sizes or paddings can move them onto something else.
 */
#include "core/theme/app_colors.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/app_typography.h"
#include "support/themed_test.h"

#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRawFont>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest/QTest>

namespace dovrel {
namespace {

using test::ThemedTest;

TEST_F(ThemedTest, TextWithoutAnExplicitFontIsCairoInEveryBundledWeight) {
    QLabel label(QStringLiteral("مرحبا"));
    label.setLayoutDirection(Qt::RightToLeft);
    // QFontInfo describes the font actually matched, not the one asked for, so a missing Cairo
    // would show up here as its substitute.
    EXPECT_EQ(QFontInfo(label.font()).family(), QStringLiteral("Cairo"));
    // The order counts: later families supply glyphs that the earlier ones lack.
    EXPECT_EQ(QApplication::font().families(),
              (QStringList{QStringLiteral("Cairo"), QStringLiteral("Segoe UI"),
                           QStringLiteral("Tahoma"), QStringLiteral("Arial")}));
    for (const int weight : {400, 500, 600, 700, 800, 900}) {
        // A raw font is one physical face. Asking QFont for its weight would just return the
        // request, even where a neighbouring weight had been substituted.
        const QRawFont raw = QRawFont::fromFont(AppFonts::font(14, weight));
        EXPECT_EQ(raw.familyName(), QStringLiteral("Cairo")) << weight;
        EXPECT_EQ(raw.weight(), weight) << "no face of this weight was bundled";
    }
}

TEST_F(ThemedTest, TextStylesHaveTheirSizeWeightAndColour) {
    const QColor ink = AppColors::ink();
    const QColor muted = AppColors::muted();
    const struct {
        const char* name;
        const AppTextStyle& style;
        int size;
        int weight;
        qreal lineHeight;
        QColor color;
    } cases[] = {
        {"displayLarge", AppTypography::displayLarge(), 30, 800, 1.2, ink},
        {"displayMedium", AppTypography::displayMedium(), 24, 800, 1.25, ink},
        {"headlineLarge", AppTypography::headlineLarge(), 20, 700, 1.3, ink},
        {"headlineSmall", AppTypography::headlineSmall(), 18, 700, 1.3, ink},
        {"titleLarge", AppTypography::titleLarge(), 16, 700, 1.35, ink},
        {"titleMedium", AppTypography::titleMedium(), 14, 700, 1.4, ink},
        {"titleSmall", AppTypography::titleSmall(), 13, 600, 1.4, muted},
        {"bodyLarge", AppTypography::bodyLarge(), 14, 400, 1.5, ink},
        {"bodyMedium", AppTypography::bodyMedium(), 13, 400, 1.5, muted},
        {"bodySmall", AppTypography::bodySmall(), 12, 400, 1.5, muted},
        {"labelLarge", AppTypography::labelLarge(), 13, 700, 1.3, ink},
        {"labelMedium", AppTypography::labelMedium(), 12, 600, 1.3, muted},
        {"labelSmall", AppTypography::labelSmall(), 11, 600, 1.3, muted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.style.font.pixelSize(), c.size);
        EXPECT_EQ(c.style.font.weight(), c.weight);
        EXPECT_DOUBLE_EQ(c.style.lineHeight, c.lineHeight);
        EXPECT_EQ(c.style.color, c.color);
        // The first family is the preferred one; the rest of the list is left to the test of the
        // application font.
        EXPECT_EQ(c.style.font.families().value(0), QStringLiteral("Cairo"));
    }
    // Letter spacing is kept in 1/64 pixel.
    EXPECT_NEAR(AppTypography::displayLarge().font.letterSpacing(), -0.5, 1.0 / 64);
    // -0.3 is not a whole number of 64ths: -19/64 is -0.2969, about 0.003 off and within the
    // tolerance of 1/64, or 0.0156.
    EXPECT_NEAR(AppTypography::displayMedium().font.letterSpacing(), -0.3, 1.0 / 64);
    // A fractional size survives through the point size.
    EXPECT_NEAR(AppTypography::labelSmall().withSize(10.5).pixelSize(), 10.5, 1e-9);
}

// The colour of a field's outline at the middle of its start edge, and one pixel further in.
struct Outline {
    QColor edge;
    QColor inner;
};

// Half the height keeps the sample away from the corners. Column 0 lies on the outline in either
// state, while column 1 is still outline when it is 2 wide and already the field's fill when it is
// 1 wide.
Outline outlineOf(QLineEdit& field) {
    const QImage image = field.grab().toImage();
    const int y = image.height() / 2;
    return {image.pixelColor(0, y), image.pixelColor(1, y)};
}

TEST_F(ThemedTest, TextFieldsShowTheFocusedAndErrorOutlines) {
    QWidget window;
    auto* field = new QLineEdit(&window);
    // Gives the focus somewhere to go, so that the first field can be tested without it.
    auto* other = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(field);
    layout->addWidget(other);
    window.show();
    window.activateWindow();
    // A widget has keyboard focus only while its window is active; without this wait the hasFocus
    // check below could fail on a slow desktop.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    const QColor white = AppColors::white();
    // The two states combine: an error decides the colour even with focus, and focus decides the
    // width even with an error.
    const struct {
        bool error;
        bool focused;
        QColor edge;
        QColor inner;  // white: a 1-wide outline; else 2 wide
    } cases[] = {
        {false, false, AppColors::line(), white},
        {false, true, AppColors::brandOrange(), AppColors::brandOrange()},
        {true, false, AppColors::errorRed(), white},
        {true, true, AppColors::errorRed(), AppColors::errorRed()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "error " << c.error << " focused " << c.focused);
        AppStyleSheet::setError(field, c.error);
        (c.focused ? field : other)->setFocus();
        // Lets the events caused by the new property and focus run before the field is grabbed.
        QCoreApplication::processEvents();
        ASSERT_EQ(field->hasFocus(), c.focused);
        const Outline o = outlineOf(*field);
        // name() gives #rrggbb, so alpha takes no part in the comparison.
        EXPECT_EQ(o.edge.name(), c.edge.name());
        EXPECT_EQ(o.inner.name(), c.inner.name());
    }
}

TEST_F(ThemedTest, ButtonVariantsTakeTheirFill) {
    QWidget window;
    // Makes the window paint its own background, which is what the variant without a fill is
    // compared with.
    window.setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(&window);
    const struct {
        ButtonVariant variant;
        QColor fill;
    } cases[] = {
        {ButtonVariant::Elevated, AppColors::brandOrange()},
        {ButtonVariant::Filled, AppColors::brandOrange()},
        {ButtonVariant::Outlined, AppColors::white()},
        {ButtonVariant::Text, AppColors::pageBackground()},  // no fill: the page shows
    };
    // Kept in the order of cases, since the loop below uses one index for both.
    QList<QPushButton*> buttons;
    for (const auto& c : cases) {
        auto* b = new QPushButton(QStringLiteral("حفظ"), &window);
        AppStyleSheet::setVariant(b, c.variant);
        layout->addWidget(b);
        buttons << b;
    }
    window.show();
    // The window is grabbed rather than each button, so that whatever lies behind a button without
    // a fill is in the picture.
    const QImage page = window.grab().toImage();
    for (int i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(i);
        // The buttons are direct children of the window, so their geometry is already in the
        // coordinates of the grabbed page.
        const QRect r = buttons[i]->geometry();
        // Top middle, inside any border, clear of the label.
        EXPECT_EQ(page.pixelColor(r.center().x(), r.top() + 3).name(), cases[i].fill.name());
    }
}

TEST_F(ThemedTest, ScrollBarsShowWithoutHoveringInTheBrandColour) {
    // 0 means bars that stay in place instead of fading out when idle.
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ScrollBar_Transient), 0);
    QListWidget list;
    // Far more rows than fit in a height of 150, so that a vertical bar is needed.
    for (int i = 0; i < 100; ++i) list.addItem(QStringLiteral("بند %1").arg(i));
    list.resize(200, 150);
    list.show();
    QCoreApplication::processEvents();
    QScrollBar* bar = list.verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->width(), 8);

    // The thumb at rest: brand orange at 0.88 over what is behind the bar.
    const QImage image = list.grab().toImage();
    // The bar need not be a direct child of the list, so its origin is mapped into the coordinates
    // of the list's image.
    const QRect barRect(bar->mapTo(&list, QPoint(0, 0)), bar->size());
    // The list has not been scrolled, so the thumb sits at the upper end of the bar and the point
    // near the lower end shows the background.
    const QColor thumb = image.pixelColor(barRect.center().x(), barRect.top() + 24);
    const QColor behind = image.pixelColor(barRect.center().x(), barRect.bottom() - 2);
    // The blend below takes its base as opaque; over a translucent one the mix would come out
    // differently.
    ASSERT_EQ(behind.alpha(), 255);
    const QColor brand = AppColors::brandOrange();
    // Plain alpha blending per channel: 200 over 255 gives 176 + 30.6, rounded to 207. The checks
    // allow 2 either way for rounding while painting.
    const auto over = [](int c, int base) { return qRound(c * 0.88 + base * 0.12); };
    EXPECT_NEAR(thumb.red(), over(brand.red(), behind.red()), 2);
    EXPECT_NEAR(thumb.green(), over(brand.green(), behind.green()), 2);
    EXPECT_NEAR(thumb.blue(), over(brand.blue(), behind.blue()), 2);
}

// A drop-down's list opens under its field and shows its entries whole: every one of a short
// list, and as many as it shows at most of a long one.
TEST_F(ThemedTest, ADropDownListShowsItsEntriesWholeUnderTheField) {
    // Short and long lists, since the popup's height comes from the number of rows up to the box's
    // maximum.
    for (const int count : {2, 5, 9, 14}) {
        SCOPED_TRACE(count);
        QWidget window;
        window.setLayoutDirection(Qt::RightToLeft);
        auto* column = new QVBoxLayout(&window);
        auto* box = new QComboBox(&window);
        for (int i = 0; i < count; ++i) box->addItem(QStringLiteral("الفرع رقم %1").arg(i + 1));
        column->addWidget(box);
        // Takes up the spare height, so that the box stays at the top of the window.
        column->addStretch(1);
        window.resize(320, 200);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        box->showPopup();
        QAbstractItemView* view = box->view();
        // The popup may appear with a delay, so its visibility is polled for up to two seconds.
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }, 2000));
        QCoreApplication::processEvents();
        // With a maximum of 10, for instance, 14 entries give 10 rows to check and 5 entries give
        // 5.
        const int shown = std::min(count, box->maxVisibleItems());
        const QRect room = view->viewport()->rect();
        for (int row = 0; row < shown; ++row) {
            // visualRect is in viewport coordinates, the same as room, so a row cut off at the
            // bottom fails the containment test.
            const QRect entry = view->visualRect(box->model()->index(row, 0));
            EXPECT_TRUE(room.contains(entry)) << row << ": " << entry.bottom() << " > "
                                               << room.bottom();
        }
        // A range ending at 0 leaves nothing to scroll, so a short list is known to fit without
        // hidden pixels.
        if (count <= box->maxVisibleItems()) {
            EXPECT_EQ(view->verticalScrollBar()->maximum(), 0);
        }
        // Under the field, not over it.
        EXPECT_GE(view->mapToGlobal(QPoint(0, 0)).y(), box->mapToGlobal(QPoint(0, box->height())).y() - 1);
        box->hidePopup();
    }
}

}  // namespace
}  // namespace dovrel
