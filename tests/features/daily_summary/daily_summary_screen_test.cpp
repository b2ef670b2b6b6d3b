/*
 * Drives the daily summary screen as a user would: opening it at several sizes, changing the
 * period, adding a manual income and exporting to CSV. Movements are stored first and the screen
 * is opened over them; the tests then read its cards, table model and snack bar. Exports finish on
 * a worker, so their results are waited for through the message they leave. The last tests cover
 * exports that fail midway, are cancelled, or go on after their screen is deleted.
 */
#include "features/daily_summary/daily_summary_fixture.h"
#include "features/daily_summary/presentation/daily_income_table_model.h"
#include "features/daily_summary/presentation/daily_summary_screen.h"
#include "features/daily_summary/presentation/income_type_badge.h"
#include "features/daily_summary/presentation/manual_income_dialog.h"
#include "shared/widgets/badge_column_delegate.h"
#include "shared/widgets/day_filter_button.h"
#include "shared/widgets/dialog_buttons.h"
#include "shared/widgets/report_summary_card.h"
#include "shared/widgets/snack_bar.h"
#include "support/screen_setup.h"
#include "support/widget_driving.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QHeaderView>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

namespace dovrel::test {
namespace {

class DailySummaryScreenTest : public DailySummaryStoreTest {
protected:
    void SetUp() override {
        prepareScreens(*container, translator);
        // The direction belongs to the whole application, so TearDown() has to put it back for the
        // tests that follow.
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    }
    void TearDown() override {
        // The screen goes before the direction changes, so no live widget is laid out anew on the
        // way out.
        screen.reset();
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }
    DailySummaryScreen& open(int width = 1366, int height = 768) {
        // Opening again destroys the former screen, so widgets, cards and models fetched from it
        // must be fetched anew.
        screen = std::make_unique<DailySummaryScreen>(*container);
        screen->resize(width, height);
        screen->show();
        return *screen;
    }
    QStringList cardValues() {
        QStringList out;
        for (ReportSummaryCard* card : screen->cards()) out << card->valueText();
        return out;
    }
    // The columns take at least 980 wide, and what the table cannot show it scrolls to.
    void expectColumnsFit() {
        QTableView* table = screen->table();
        const int columns = table->horizontalHeader()->length();
        EXPECT_GE(columns, 980);
        // Both directions are checked: a scroll range exists exactly when the columns are wider
        // than the view.
        EXPECT_EQ(table->horizontalScrollBar()->maximum() > 0, columns > table->viewport()->width())
            << columns << " in " << table->viewport()->width();
        // Column 4 holds the statement, the longest text, and may not be squeezed below 250.
        EXPECT_GE(table->horizontalHeader()->sectionSize(4), 250);
    }
    // The file is written on a worker: waits for the snack bar that ends the export.
    QString exported() {
        SnackBar* bar = screen->snackBar();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !bar->text().isEmpty(); }, 10000));
        const QString text = bar->text();
        // Cleared after reading, or the wait for a second export in the same test would end at
        // once on the old message.
        bar->showMessage(QString());
        return text;
    }
    // Sales of the day, a second apart, stored in one go.
    void manySales(int count) {
        ASSERT_TRUE(db->runInOperationalTransaction([&](SqliteDatabase&) {
            for (int i = 0; i < count; ++i) {
                Sale s;
                s.id = u"bulk-%1"_s.arg(i);
                s.invoiceNumber = u"INV-"_s + s.id;
                // Even 20000 sales end at 13:33:19, so they stay within the day the screen shows.
                s.createdAt = localTime(2026, 4, 19, 8) + std::chrono::seconds(i);
                s.branchId = karkh;
                s.total = s.subtotal = s.paidAmount = 1000;
                s.isDraft = false;
                db->upsertOperationalRow(salesTable, saleRow(s, ++position));
            }
        }));
    }
    // The screen as a picture, kept only when DOVREL_SCREEN_SHOTS names a folder.
    void keepPicture(const QString& name) {
        const QString folder = qEnvironmentVariable("DOVREL_SCREEN_SHOTS");
        if (folder.isEmpty()) return;
        QDir().mkpath(folder);
        ASSERT_TRUE(screen->grab().save(folder + u"/"_s + name + u".png"_s));
    }

    // Declared before the screen, so it is destroyed after it.
    Translator translator{env.path(u"lang.ini"_s)};
    std::unique_ptr<DailySummaryScreen> screen;
};

TEST_F(DailySummaryScreenTest, ShowsTheFiguresLinesAndBranchesOfTheDay) {
    sale(u"s1"_s, localTime(2026, 4, 19, 9), karkh, 18000, 18000, 2000, 2, 10000);
    voucher(u"p1"_s, VoucherType::payment, localTime(2026, 4, 19, 11), rusafa, 30000);
    delivery(u"d1"_s, localTime(2026, 4, 19, 12), karkh, 5000);
    // The movements are stored once and the screen is opened over them at each size, so the same
    // figures must come out both times.
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{1366, 768}}) {
        open(w, h);
        settle();
        EXPECT_EQ(screen->periodLine()->text(), u"يومي • 2026/04/19 - 2026/04/19"_s);
        const QStringList values = cardValues();
        ASSERT_EQ(values.size(), 8);
        // The sale's 18,000 and the delivery's 5,000.
        EXPECT_TRUE(values.at(0).contains(u"23,000"_s)) << values.at(0).toStdString();
        EXPECT_TRUE(values.at(1).contains(u"30,000"_s));
        // 23,000 less the payment of 30,000; the minus sign has to lead the text.
        EXPECT_TRUE(values.at(2).startsWith(u"-7,000"_s)) << values.at(2).toStdString();
        EXPECT_EQ(values.at(3), u"1"_s);
        // The sale's gross is two units at 10,000, and 65 percent of 20,000 is 13,000.
        EXPECT_TRUE(values.at(6).contains(u"13,000"_s)) << values.at(6).toStdString();
        // Profit is the sale's 18,000 less 13,000. That it equals the delivery's amount is chance:
        // the delivery has no part in it.
        EXPECT_TRUE(values.at(7).contains(u"5,000"_s)) << values.at(7).toStdString();
        EXPECT_EQ(screen->model()->rowCount(), 3);
        // Newest first: the delivery of 12:00 is row 0, the payment of 11:00 row 1 and the sale of
        // 9:00 row 2.
        EXPECT_EQ(screen->model()->index(0, 2).data().toString(), u"وارد توصيل"_s);
        EXPECT_EQ(screen->model()->index(1, 6).data().toString(), u"مصروف"_s);
        // The kind stands as a badge in its tone.
        EXPECT_NE(dynamic_cast<BadgeColumnDelegate*>(screen->table()->itemDelegate()), nullptr);
        EXPECT_EQ(screen->model()->index(0, 6).data(BadgeColumnDelegate::ToneRole).toInt(),
                  static_cast<int>(AppBadgeTone::Success));
        EXPECT_EQ(screen->model()->index(1, 6).data(BadgeColumnDelegate::ToneRole).toInt(),
                  static_cast<int>(AppBadgeTone::Danger));
        // The table joins title and details in one cell, here the customer's name. The CSV file
        // writes the title alone in that column.
        EXPECT_EQ(screen->model()->index(2, 4).data().toString(), u"مبيعات نقطة البيع • زبون s1"_s);
        expectColumnsFit();
        EXPECT_FALSE(screen->branchList()->findChildren<QWidget*>(u"dailyBranchCard"_s).isEmpty());
        keepPicture(u"daily_summary_%1x%2"_s.arg(w).arg(h));
    }
    // A wide window: the statement column takes the free width and nothing scrolls sideways.
    open(1920, 1080);
    settle();
    expectColumnsFit();
    EXPECT_EQ(screen->table()->horizontalHeader()->length(), screen->table()->viewport()->width());
}

TEST(IncomeTypeBadge, ReadsIncomeInGreenAndAnExpenseInRed) {
    const struct {
        bool isIncome;
        AppBadgeSpec badge;
    } cases[] = {
        {true, {u"وارد"_s, AppBadgeTone::Success}},
        {false, {u"مصروف"_s, AppBadgeTone::Danger}},
    };
    for (const auto& c : cases) {
        const AppBadgeSpec badge = incomeTypeBadge(c.isIncome);
        EXPECT_EQ(badge.label, c.badge.label) << c.isIncome;
        EXPECT_EQ(badge.tone, c.badge.tone) << c.isIncome;
    }
}

TEST_F(DailySummaryScreenTest, TheCustomPeriodShowsItsDaysAndKeepsThemAcrossPeriods) {
    open();
    QComboBox* period = screen->periodField();
    period->setCurrentIndex(period->findData(static_cast<int>(DailyIncomePeriod::custom)));
    // Setting the index in code does not emit activated, which Qt keeps for a choice made by the
    // user, so the test emits it.
    Q_EMIT period->activated(period->currentIndex());
    EXPECT_TRUE(screen->fromField()->isVisibleTo(screen.get()));
    EXPECT_FALSE(screen->anchorField()->isVisibleTo(screen.get()));
    // With nothing picked yet, the first day shows the anchor's day while the last day reads as
    // not set.
    EXPECT_EQ(screen->fromField()->day(), QDate(2026, 4, 19));
    EXPECT_EQ(screen->toField()->text(), u"إلى تاريخ: غير محدد"_s);
    Q_EMIT screen->fromField()->dayPicked(QDate(2026, 4, 1));
    // With the last day still unset, the period is the picked day alone.
    EXPECT_EQ(screen->periodLine()->text(), u"فترة مخصصة • 2026/04/01 - 2026/04/01"_s);

    period->setCurrentIndex(period->findData(static_cast<int>(DailyIncomePeriod::weekly)));
    Q_EMIT period->activated(period->currentIndex());
    // The week is counted from the anchor, 19 April, and not from the custom day just picked.
    EXPECT_EQ(screen->periodLine()->text(), u"أسبوعي • 2026/04/13 - 2026/04/19"_s);
    period->setCurrentIndex(period->findData(static_cast<int>(DailyIncomePeriod::custom)));
    Q_EMIT period->activated(period->currentIndex());
    // Passing through another period must not drop the picked day.
    EXPECT_EQ(screen->fromField()->day(), QDate(2026, 4, 1));
}

TEST_F(DailySummaryScreenTest, AManualIncomeIsAddedThroughItsDialogAfterItsChecks) {
    open();
    QTest::mouseClick(screen->manualIncomeButton(), Qt::LeftButton);
    auto* dialog = openDialog<ManualIncomeDialog>(screen.get(), u"manualIncomeDialog"_s);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->categoryField()->text(), u"وارد يدوي"_s);
    // The dialog starts on a branch that is neither of the fixture's two.
    EXPECT_EQ(dialog->branchField()->currentData().toString(), u"branch-main"_s);
    // Zero, a negative number and text that is no number are turned down with the same message.
    // The dialog stays open after each, so the loop can go on with it.
    for (const QString& amount : {u"0"_s, u"-4"_s, u"abc"_s}) {
        dialog->amountField()->setText(amount);
        dialog->descriptionField()->setText(u"إيجار"_s);
        dialog->submit();
        // The second entry belongs to the amount and the third to the description.
        EXPECT_EQ(dialog->errors(), (QStringList{QString(), u"أدخل مبلغًا صحيحًا"_s, QString()}));
    }
    // Spaces around the number are accepted: the amount's error goes away and the missing
    // description is the one left.
    dialog->amountField()->setText(u" 12.5 "_s);
    dialog->descriptionField()->clear();
    dialog->submit();
    EXPECT_EQ(dialog->errors(), (QStringList{QString(), QString(), u"الحقل مطلوب"_s}));
    dialog->descriptionField()->setText(u"إيجار"_s);
    QTest::mouseClick(dialog->buttons()->confirmButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(screen->snackBar()->text(), u"تمت إضافة الوارد اليدوي بنجاح."_s);
    // The new line has to appear in the open screen without it being opened again.
    ASSERT_EQ(screen->model()->rowCount(), 1);
    EXPECT_EQ(screen->model()->index(0, 3).data().toString(), u"وارد يدوي"_s);
}

TEST_F(DailySummaryScreenTest, TheCsvHoldsTheShownLinesAndAFailedWriteIsSaid) {
    sale(u"s1"_s, localTime(2026, 4, 19, 9), karkh, 1234.5, 1234.5);
    open();
    // No path stands for a file dialog that was cancelled.
    env.fileDialogs().nextPath.reset();
    screen->exportCsv();
    // A message could come late, so the silence is given a moment before it is checked.
    QTest::qWait(50);
    EXPECT_EQ(screen->snackBar()->text(), QString());  // a cancelled dialog says nothing
    // Given without an ending: the file must be saved as daily.csv, as the message and the read
    // below expect.
    env.fileDialogs().nextPath = env.path(u"daily"_s);
    screen->exportCsv();
    EXPECT_EQ(env.fileDialogs().lastSuggestedName, u"daily_income_20260419.csv"_s);
    EXPECT_EQ(exported(), u"تم حفظ الملف: "_s + env.path(u"daily.csv"_s));
    QFile file(env.path(u"daily.csv"_s));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Each field is quoted, the last line ends with a newline as well, and 1234.5 is written as
    // 1235.
    EXPECT_EQ(QString::fromUtf8(file.readAll()),
              u"\"التاريخ\",\"الفرع\",\"المصدر\",\"المرجع\",\"البيان\",\"القيمة\",\"النوع\"\n"
              u"\"2026/04/19 09:00\",\"الكرخ\",\"مبيعات POS\",\"INV-s1\",\"مبيعات نقطة البيع\","
              u"\"1235\",\"وارد\"\n"_s);
    // The folder does not exist and the export is not expected to create it, so the write fails.
    env.fileDialogs().nextPath = env.path(u"missing/folder/daily.csv"_s);
    screen->exportCsv();
    EXPECT_TRUE(exported().startsWith(u"تعذر حفظ الملف: "_s));
}

// A line that cannot be read past the first batch: the file would end early, so it is not
// saved, and nothing is left where it would have been.
TEST_F(DailySummaryScreenTest, AFileCutShortByTheStoreIsNeverSaid) {
    manySales(600);
    ASSERT_TRUE(db->runInOperationalTransaction([](SqliteDatabase& sql) {
        // SQLite accepts text in this column, so the row is stored but its amount cannot be read
        // as a number. Lines run newest first from bulk-599, which puts bulk-50 in 550th place,
        // with many good lines before it.
        sql.execute(u"UPDATE sales SET paid_amount = 'x' WHERE id = 'bulk-50'"_s);
    }));
    open();
    const QString path = env.path(u"cut.csv"_s);
    env.fileDialogs().nextPath = path;
    screen->exportCsv();
    EXPECT_TRUE(exported().startsWith(u"تعذر حفظ الملف: "_s));
    EXPECT_FALSE(QFile::exists(path));
    // The pattern also catches a partial file left under a longer name beginning with cut.
    EXPECT_EQ(QDir(env.path(QString())).entryList({u"cut*"_s}, QDir::Files), QStringList());
}

TEST_F(DailySummaryScreenTest, AnExportTheUserStopsSaysSoAndLeavesNoFile) {
    // Enough lines that the export is still running when the cancel arrives.
    manySales(20000);
    open();
    const QString path = env.path(u"stopped.csv"_s);
    env.fileDialogs().nextPath = path;
    screen->exportCsv();
    // The progress dialog exists as soon as exportCsv() returns, even before it shows, so it can
    // be looked up without waiting.
    auto* progress = screen->findChild<QProgressDialog*>(u"reportExportProgress"_s);
    ASSERT_NE(progress, nullptr);
    Q_EMIT progress->canceled();  // as its cancel button does
    EXPECT_EQ(exported(), u"تم إلغاء تصدير الملف"_s);
    EXPECT_FALSE(QFile::exists(path));
}

// An export outlives its screen: left before it ends, the file is still finished and the message
// shown over the window the user is in now. A second press while it runs does nothing.
TEST_F(DailySummaryScreenTest, AnExportOutlivesItsScreenAndASecondPressDoesNothing) {
    manySales(20000);
    QWidget window;
    window.resize(1366, 768);
    // Made here rather than with open(), since the test deletes the screen itself while the window
    // around it lives on.
    auto* left = new DailySummaryScreen(*container, &window);
    left->resize(window.size());
    window.show();
    const QString path = env.path(u"left.csv"_s);
    env.fileDialogs().nextPath = path;
    // Calls are counted from here, so the check does not rely on the counter starting at zero.
    const int asked = env.fileDialogs().calls;
    left->exportCsv();
    left->exportCsv();  // before the progress dialog shows
    // One file dialog for two presses: the second returned before asking for a path.
    EXPECT_EQ(env.fileDialogs().calls, asked + 1);
    delete left;

    SnackBar* notice = nullptr;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // Looked up anew on each turn: the screen's own bar went with the screen, and the one
            // awaited belongs to the window and may not exist yet.
            notice = window.findChild<SnackBar*>();
            return notice && !notice->text().isEmpty();
        },
        20000));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text(), u"تم حفظ الملف: "_s + path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // One line for each of the 20000 sales and one for the header, so deleting the screen cut
    // nothing short.
    EXPECT_EQ(file.readAll().count('\n'), 20001);
}

}  // namespace
}  // namespace dovrel::test
