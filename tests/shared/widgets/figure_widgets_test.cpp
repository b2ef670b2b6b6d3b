/*
 * Checks how figures and record rows look and react once they are laid out: pills and cards that
 * show a value, and the delegates that paint buttons and badges into lists and tables. The tests
 * show a widget, let the event loop settle its layout, then measure labels, read palettes or count
 * pixels in a rendered image. Figures are reached through the object name of their value label.
 * The row tests share a fixture that rebuilds model, delegate and view together, and they send
 * real mouse clicks to see which signal answers.
 */
#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "core/widgets/app_badge.h"
#include "core/widgets/tinted_icon_tile.h"
#include "shared/widgets/badge_column_delegate.h"
#include "shared/widgets/figure_card.h"
#include "shared/widgets/figure_pill.h"
#include "shared/widgets/record_list_view.h"
#include "shared/widgets/record_row_delegate.h"
#include "shared/widgets/report_summary_card.h"
#include "shared/widgets/table_cell_painter.h"
#include "support/themed_test.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest/QTest>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;
using FigureWidgets = test::ThemedTest;

// Searches the whole tree below the figure and gives null when no label has that name; the callers
// use the result unchecked, so renaming the label in a widget crashes these tests.
QLabel* valueOf(const QWidget& figure) { return figure.findChild<QLabel*>(u"figureValue"_s); }

// Room the texts of `figure` take on one line, beside each other.
int textsWidth(const QWidget& figure) {
    // Adds up the bare text widths without icon, spacing or margins, so the sum is a lower bound
    // for the pill's width and not its exact size.
    int width = 0;
    for (QLabel* label : figure.findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) width += label->fontMetrics().horizontalAdvance(label->text());
    }
    return width;
}

TEST_F(FigureWidgets, APillGrowsWithItsValueAndNeverCutsIt) {
    for (const auto arrangement : {FigurePill::Arrangement::Inline, FigurePill::Arrangement::Stacked}) {
        // Squeezed in a narrow row, the pill keeps the room of its texts.
        QWidget row;
        auto* layout = new QHBoxLayout(&row);
        auto* pill = new FigurePill(u"payments"_s, u"الإجمالي"_s, AppColors::green(), arrangement);
        layout->addWidget(pill);
        pill->setValue(u"12,345,678,900 د.ع"_s);
        // 80 pixels are less than the value needs, so the layout would squeeze the pill if its
        // minimum size did not hold. The value is set after the pill joined the layout, which
        // means the new minimum has to reach the row as well.
        row.resize(80, 80);
        row.show();
        QCoreApplication::processEvents();
        QLabel* value = valueOf(*pill);
        const int valueWidth = value->fontMetrics().horizontalAdvance(pill->valueText());
        // Inline texts share one line and need their widths added together; stacked texts stand on
        // separate lines, so there only the value is checked.
        EXPECT_GE(pill->minimumSizeHint().width(),
                  arrangement == FigurePill::Arrangement::Inline ? textsWidth(*pill) : valueWidth);
        EXPECT_GE(value->width(), valueWidth);
    }
}

// A count pill: no icon and no label, only its value on the tint.
TEST_F(FigureWidgets, APillWithoutIconOrLabelShowsOnlyItsValue) {
    QWidget row;
    auto* layout = new QHBoxLayout(&row);
    auto* count = new FigurePill(QString(), QString(), AppColors::green(),
                                 FigurePill::Arrangement::Inline);
    auto* full = new FigurePill(u"inventory_2"_s, u"المنتجات"_s, AppColors::green(),
                                FigurePill::Arrangement::Inline);
    layout->addWidget(count);
    layout->addWidget(full);
    count->setValue(u"5 منتج"_s);
    full->setValue(u"5 منتج"_s);
    row.show();
    QCoreApplication::processEvents();
    // isVisibleTo asks whether a label would show along with the pill, so labels that exist but
    // were hidden drop out of the list.
    QStringList shown;
    for (const QLabel* label : count->findChildren<QLabel*>()) {
        if (label->isVisibleTo(count)) shown << label->text();
    }
    EXPECT_EQ(shown, QStringList{u"5 منتج"_s});
    // Both pills carry the same value, so the difference in width comes from the icon and the
    // label; a count pill that still kept room for them would fail.
    EXPECT_LT(count->sizeHint().width(), full->sizeHint().width());
    EXPECT_GE(valueOf(*count)->width(),
              valueOf(*count)->fontMetrics().horizontalAdvance(u"5 منتج"_s));
}

// A pill drawn in a look of its own (a header's state, a shift's totals) keeps its sizes, its
// type and its tints, and a label given later shows.
TEST_F(FigureWidgets, APillTakesTheLookItIsGiven) {
    // Starts from the stock stacked look and overrides some of its fields, so the rest keep their
    // usual values.
    FigurePill::Look look = FigurePill::lookOf(FigurePill::Arrangement::Stacked);
    look.margins = QMargins(16, 8, 16, 8);
    look.textSpacing = 2;
    look.label = AppTypography::labelMedium();
    look.value = AppTypography::titleSmall().withWeight(800);
    look.fill = 0.30;
    look.radius = 4;
    FigurePill pill(QString(), QString(), AppColors::green(), FigurePill::Arrangement::Stacked,
                    look);
    pill.setValue(u"متصل"_s);
    pill.setLabel(u"الوضع الحالي"_s);
    pill.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(pill.layout()->contentsMargins(), look.margins);
    // Picked out by its text, since the value is a QLabel too. The pill was built with an empty
    // label, so finding it visible proves that setLabel brings it back.
    QLabel* label = nullptr;
    for (QLabel* l : pill.findChildren<QLabel*>()) {
        if (l->text() == u"الوضع الحالي"_s) label = l;
    }
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisibleTo(&pill));
    EXPECT_EQ(label->font(), look.label.font);
    EXPECT_EQ(valueOf(pill)->font(), look.value.font);
    EXPECT_EQ(valueOf(pill)->palette().color(QPalette::WindowText), AppColors::green());
    // The distance from the label's lower edge to the top of the value is the look's textSpacing,
    // which also proves that the label stands above.
    EXPECT_EQ(valueOf(pill)->y() - (label->y() + label->height()), 2);

    // The ground is the colour at the look's tint, out to the corners its radius leaves.
    QImage picture(pill.size(), QImage::Format_ARGB32_Premultiplied);
    // On a transparent ground the alpha read back is the pill's own. Rendering with DrawChildren
    // alone leaves out the window background, which would otherwise fill the picture and hide the
    // tint.
    picture.fill(Qt::transparent);
    pill.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    // At x = 8 the point lies inside the left margin of 16, clear of the texts, and halfway down
    // it is away from the rounded corners.
    const QColor ground = picture.pixelColor(8, pill.height() / 2);
    EXPECT_NEAR(ground.alphaF(), 0.30, 0.02);
    // An alpha of 0.30 is about 77 of 255, and premultiplied storage rounds the channels at that
    // depth, so the colour read back may be a few levels off.
    EXPECT_NEAR(ground.red(), AppColors::green().red(), 4);
    EXPECT_NEAR(ground.green(), AppColors::green().green(), 4);
    EXPECT_NEAR(ground.blue(), AppColors::green().blue(), 4);
    // With a radius of 4 the corner's arc is centred on (4, 4), and this pixel lies about 2 from
    // it, inside the fill. A radius of 12 would leave the same pixel outside.
    EXPECT_GT(qAlpha(picture.pixel(2, 2)), 0);  // a small radius reaches near the corner
}

TEST_F(FigureWidgets, APillKeepsTheRoomOfTheWidestValueItWasToldOf) {
    FigurePill pill(u"receipt_long"_s, u"رقم المسودة"_s, AppColors::brandOrange(),
                    FigurePill::Arrangement::Inline);
    // The sample only lends its width and is never shown: the value set next is a single digit,
    // yet the pill must already be as wide as a full number needs.
    pill.reserveValueWidth(u"PUR-00000000-0000"_s);
    pill.setValue(u"1"_s);
    pill.show();
    QCoreApplication::processEvents();
    const int narrow = pill.width();
    pill.setValue(u"PUR-20260101-0001"_s);
    // Resizes the pill to its current size hint, so a hint that followed the longer value instead
    // of the reserved width would show as a change here.
    pill.adjustSize();
    QCoreApplication::processEvents();
    EXPECT_EQ(pill.width(), narrow);
    EXPECT_GE(valueOf(pill)->width(),
              valueOf(pill)->fontMetrics().horizontalAdvance(u"PUR-20260101-0001"_s));
}

TEST_F(FigureWidgets, AFigureTakesTheColourItIsGivenForItsValue) {
    FigurePill pill(u"pending_actions"_s, u"المتبقي"_s, AppColors::muted(),
                    FigurePill::Arrangement::Stacked);
    // The colour passed with a value replaces the one from the constructor, both in color() and in
    // the label's palette.
    pill.setValue(u"250"_s, AppColors::errorRed());
    EXPECT_EQ(pill.color(), AppColors::errorRed());
    EXPECT_EQ(valueOf(pill)->palette().color(QPalette::WindowText), AppColors::errorRed());
    pill.setValue(u"0"_s, AppColors::muted());
    EXPECT_EQ(valueOf(pill)->palette().color(QPalette::WindowText), AppColors::muted());

    ReportSummaryCard card(u"صافي الوارد"_s, u"analytics"_s, AppColors::darkOrange());
    card.setValue(u"-50"_s, AppColors::errorRed());
    EXPECT_EQ(card.valueText(), u"-50"_s);
    EXPECT_EQ(valueOf(card)->palette().color(QPalette::WindowText), AppColors::errorRed());
    // The icon's tile follows the value.
    TintedIconTile* tile = nullptr;
    for (QWidget* w : card.findChildren<QWidget*>()) {
        if (auto* t = dynamic_cast<TintedIconTile*>(w)) tile = t;
    }
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->color(), AppColors::errorRed());
    // Without a colour the card keeps the last one it was given: the red that came with -50 stays
    // for 75 and does not return to the constructor's dark orange.
    card.setValue(u"75"_s);
    EXPECT_EQ(valueOf(card)->palette().color(QPalette::WindowText), AppColors::errorRed());
}

TEST_F(FigureWidgets, ASummaryCardShowsItsCaptionUnderTheValueWholeOnNarrowCards) {
    const QString caption = u"إجمالي قيمة الفواتير بعد احتساب الضريبة والخصم"_s;
    ReportSummaryCard card(u"إجمالي المبيعات"_s, u"payments"_s, AppColors::green(), caption);
    ReportSummaryCard plain(u"عدد الفواتير"_s, u"receipt_long"_s, AppColors::blue());
    EXPECT_EQ(card.caption(), caption);
    EXPECT_EQ(plain.caption(), QString());
    // Without a caption no label is created at all, so there is no empty line under the value.
    EXPECT_EQ(plain.findChild<QLabel*>(u"figureCaption"_s), nullptr);
    // Too narrow for the caption on one line, which forces it to wrap.
    card.setFixedWidth(200);
    card.show();
    QCoreApplication::processEvents();
    auto* shown = card.findChild<QLabel*>(u"figureCaption"_s);
    ASSERT_NE(shown, nullptr);
    EXPECT_GT(shown->y(), valueOf(card)->y());
    // Wrapped, not cut: the label is as tall as its lines.
    EXPECT_GE(shown->height() + 1, shown->heightForWidth(shown->width()));
    EXPECT_EQ(shown->palette().color(QPalette::WindowText), AppColors::muted());
}

TEST_F(FigureWidgets, AFigureCardShowsTheValueAboveItsLabel) {
    FigureCard card(u"account_tree"_s, u"الحسابات"_s, AppColors::brandOrange());
    card.setValue(u"19"_s);
    card.show();
    QCoreApplication::processEvents();
    QLabel* label = nullptr;
    // Matched by text because the value is a QLabel as well; "19" cannot be taken for the label.
    for (QLabel* l : card.findChildren<QLabel*>()) {
        if (l->text() == u"الحسابات"_s) label = l;
    }
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(card.valueText(), u"19"_s);
    EXPECT_LT(valueOf(card)->y(), label->y());
}

// Holds one record row in a real, shown view. Each call of showRow replaces the row, the delegate
// and the view, so indexes and signal spies have to be made after the last call. The view is
// declared after the model and is therefore destroyed before it.
class RowDelegateTest : public test::ThemedTest {
protected:
    // One row with a badge column and a button.
    QListView& showRow(bool tonal, const QString& second = {}) {
        auto* item = new QStandardItem;
        item->setData(u"INV-1"_s, RecordRowDelegate::TitleRole);
        item->setData(QStringList{u"مورد"_s, u"1,000"_s}, RecordRowDelegate::ColumnsRole);
        // One tone for two columns: the first column becomes the badge and the second has no
        // entry.
        item->setData(QVariantList{static_cast<int>(AppBadgeTone::Success)},
                      RecordRowDelegate::ColumnBadgesRole);
        item->setData(u"تفاصيل"_s, RecordRowDelegate::ActionTextRole);
        if (tonal) {
            item->setData(u"visibility"_s, RecordRowDelegate::ActionIconRole);
            item->setData(true, RecordRowDelegate::ActionTonalRole);
        }
        if (!second.isEmpty()) item->setData(second, RecordRowDelegate::SecondActionTextRole);
        // Drops the row of an earlier call, so the new one is again row 0; indexes taken before
        // this are no longer valid.
        model.clear();
        model.appendRow(item);
        delegate = new RecordRowDelegate(2, 1);
        list.reset(recordListView(u"rows"_s, &model, delegate, 4, nullptr));
        list->setLayoutDirection(Qt::RightToLeft);
        list->resize(900, 200);
        list->show();
        // An ASSERT cannot be used here, because it returns without a value and this function
        // returns a reference.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(list.get()));
        return *list;
    }
    // Rebuilds the option a view would hand to the delegate, so that the static rect functions
    // give the same places as the painting and the clicks. The rect is in viewport coordinates,
    // which is also what mouseClick on the viewport expects.
    QStyleOptionViewItem optionFor(const QModelIndex& index) {
        QStyleOptionViewItem option;
        option.initFrom(list.get());
        option.rect = list->visualRect(index);
        option.direction = Qt::RightToLeft;
        return option;
    }

    QStandardItemModel model;
    RecordRowDelegate* delegate = nullptr;
    std::unique_ptr<QListView> list;
};

TEST_F(RowDelegateTest, ATonalButtonHoldsItsIconAndAClickOnItIsTheButtonsNotTheRows) {
    showRow(true);
    const QModelIndex index = model.index(0, 0);
    const QRect button = RecordRowDelegate::actionRect(optionFor(index), index);
    EXPECT_EQ(button.size(), TableCellPainter::tonalButtonSize(u"تفاصيل"_s, u"visibility"_s));
    // Right to left: the button stands at the left end of the row.
    EXPECT_LT(button.center().x(), list->viewport()->width() / 4);
    showRow(false);
    // The model was filled again: a fresh index.
    const QModelIndex again = model.index(0, 0);
    const QRect outlined = RecordRowDelegate::actionRect(optionFor(again), again);
    // The rect was copied before the row was rebuilt, so it can still be compared: same text, but
    // the tonal button is wider by the room of its icon.
    EXPECT_GT(button.width(), outlined.width());

    showRow(true);
    // Made only now, because each showRow brings a new delegate and a spy on the former one would
    // hear nothing.
    QSignalSpy buttons(delegate, &RecordRowDelegate::actionClicked);
    QSignalSpy rows(delegate, &RecordRowDelegate::rowClicked);
    // The icon's end of the button, which an outlined button of the same text would not reach.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      QPoint(button.right() - 6, button.center().y()));
    EXPECT_EQ(buttons.size(), 1);
    EXPECT_EQ(rows.size(), 0);
    // Same height but in the middle of the row, far from the button: now the row answers and the
    // button's count stays at 1.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      QPoint(list->viewport()->width() / 2, button.center().y()));
    EXPECT_EQ(buttons.size(), 1);
    EXPECT_EQ(rows.size(), 1);
}

TEST_F(RowDelegateTest, ASecondButtonStandsBeforeTheFirstAndHasItsOwnClick) {
    showRow(false);
    const QModelIndex without = model.index(0, 0);
    // A row without a second text has an empty rect, so there is no place where its click could
    // land.
    EXPECT_TRUE(RecordRowDelegate::secondActionRect(optionFor(without), without).isEmpty());

    QListView& view = showRow(false, u"كشف"_s);
    const QModelIndex index = model.index(0, 0);
    const QRect first = RecordRowDelegate::actionRect(optionFor(index), index);
    const QRect second = RecordRowDelegate::secondActionRect(optionFor(index), index);
    ASSERT_FALSE(second.isEmpty());
    EXPECT_FALSE(first.intersects(second));
    // Right to left: read first, so it stands to the right of the row's button.
    EXPECT_GT(second.left(), first.right());
    // Both buttons still keep to the left half, leaving the other half to the title and columns.
    EXPECT_LT(second.center().x(), view.viewport()->width() / 2);

    QSignalSpy firsts(delegate, &RecordRowDelegate::actionClicked);
    QSignalSpy seconds(delegate, &RecordRowDelegate::secondActionClicked);
    QSignalSpy rows(delegate, &RecordRowDelegate::rowClicked);
    // The counts after each click show that a button raises its own signal alone: neither the
    // other button nor the row hears it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(seconds.size(), 1);
    EXPECT_EQ(firsts.size(), 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(firsts.size(), 1);
    EXPECT_EQ(seconds.size(), 1);
    EXPECT_EQ(rows.size(), 0);
}

TEST_F(RowDelegateTest, ABadgeColumnIsAPillInItsTone) {
    QListView& view = showRow(true);
    const QImage image = view.viewport()->grab().toImage();
    const QColor background = AppBadge::colors(AppBadgeTone::Success).background;
    // Somewhere in the row the badge's light green stands as a pill.
    int tinted = 0;
    // Each comparison adds 0 or 1, so the sum is the number of pixels that have exactly the
    // badge's background; blended edge pixels do not count.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) tinted += image.pixelColor(x, y) == background;
    }
    EXPECT_GT(tinted, 100);
}

TEST_F(FigureWidgets, ABadgeColumnOfATableIsAPillAndTheOtherCellsArePlain) {
    // Both cells carry a tone, but the delegate is built for column 1 alone, so the first cell
    // must ignore its green and be drawn as an ordinary cell.
    QStandardItemModel model(1, 2);
    model.setData(model.index(0, 0), u"وارد"_s);
    model.setData(model.index(0, 0), static_cast<int>(AppBadgeTone::Success),
                  BadgeColumnDelegate::ToneRole);
    model.setData(model.index(0, 1), u"مصروف"_s);
    model.setData(model.index(0, 1), static_cast<int>(AppBadgeTone::Danger),
                  BadgeColumnDelegate::ToneRole);
    QTableView table;
    table.setModel(&model);
    // A view does not take ownership of its delegate, so the table is made its parent to have it
    // deleted.
    table.setItemDelegate(new BadgeColumnDelegate(1, &table));
    table.setShowGrid(false);
    table.resize(400, 120);
    table.show();
    QCoreApplication::processEvents();
    const QImage image = table.viewport()->grab().toImage();
    // Counts exact matches inside one cell. QRect's right and bottom are the last pixels within
    // it, hence the <=, and visualRect uses the same viewport coordinates as the grabbed image.
    const auto count = [&](const QRect& cell, const QColor& colour) {
        int n = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            for (int x = cell.left(); x <= cell.right(); ++x) n += image.pixelColor(x, y) == colour;
        }
        return n;
    };
    const QColor red = AppBadge::colors(AppBadgeTone::Danger).background;
    const QColor green = AppBadge::colors(AppBadgeTone::Success).background;
    EXPECT_GT(count(table.visualRect(model.index(0, 1)), red), 50);
    EXPECT_EQ(count(table.visualRect(model.index(0, 0)), green), 0);
}

}  // namespace
}  // namespace dovrel
