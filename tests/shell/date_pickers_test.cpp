#include "core/i18n/translator_provider.h"
#include "core/theme/app_colors.h"
#include "features/accounts/presentation/account_movements_screen.h"
#include "features/accounts/presentation/account_statement_screen.h"
#include "features/branches/application/branches_providers.h"
#include "features/daily_summary/presentation/daily_summary_screen.h"
#include "features/previous_invoices/presentation/previous_invoices_screen.h"
#include "features/reports/presentation/sales_report_screen.h"
#include "features/sales_invoice/presentation/sales_invoice_screen.h"
#include "features/shortages/presentation/shortages_screen.h"
#include "features/vouchers/presentation/voucher_form_screen.h"
#include "features/vouchers/presentation/vouchers_screen.h"
#include "shared/widgets/date_picker_dialog.h"
#include "shared/widgets/dialog_buttons.h"
#include "support/looked_at.h"
#include "support/screen_setup.h"
#include "support/store_test.h"
#include "support/widget_driving.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <utility>

namespace dovrel::test {
namespace {

using namespace Qt::StringLiterals;

// The test's today is 19 April 2026, a Sunday.
const QDate today(2026, 4, 19);

// Every date field of the program that opens the date picker: the screen, the field, the days
// the picker offers and the day it opens at while the field holds its first value.
struct PickerCase {
    const char* name;
    std::function<QWidget*(ProviderContainer&, QWidget*)> open;
    const char* field;
    QDate first;
    QDate last;
    QDate start;
    // The button that takes the field's day away, where it has one.
    const char* clear = nullptr;
};

template <typename Screen>
QWidget* screenIn(ProviderContainer& container, QWidget* host) {
    return new Screen(container, host);
}

std::vector<PickerCase> everyPicker() {
    const QDate from2024(2024, 1, 1);
    const QDate to2035(2035, 1, 1);
    const QDate from2025(2025, 1, 1);
    const QDate to2027(2027, 12, 31);
    return {
        {"shortages", screenIn<ShortagesScreen>, "shortagesFrom", from2024, to2035, today},
        {"voucher form", screenIn<VoucherFormScreen>, "voucherDate", from2025, to2027, today},
        {"vouchers list", screenIn<VouchersScreen>, "voucherFromDay", from2025, to2027, today,
         "voucherFromDayClear"},
        {"invoice due date", screenIn<SalesInvoiceScreen>, "invoiceDueDate", today.addDays(-1),
         today.addDays(1825), today.addDays(30)},
        // The report's period starts 30 days back.
        {"sales report", screenIn<SalesReportScreen>, "reportFromDay", from2024, to2035,
         today.addDays(-30)},
        {"daily summary", screenIn<DailySummaryScreen>, "dailyAnchor", from2024, to2035, today},
        {"previous invoices", screenIn<PreviousInvoicesScreen>, "invoiceFrom", from2024, to2035,
         today},
        {"statement", screenIn<AccountStatementScreen>, "statementStart", from2025, to2027, today,
         "statementStartClear"},
        {"movements", screenIn<AccountMovementsScreen>, "movementsDate", from2025, to2027, today},
    };
}

const QStringList arabicMonths = {u"يناير"_s, u"فبراير"_s, u"مارس"_s,    u"أبريل"_s,
                                  u"مايو"_s,  u"يونيو"_s,  u"يوليو"_s,   u"أغسطس"_s,
                                  u"سبتمبر"_s, u"أكتوبر"_s, u"نوفمبر"_s, u"ديسمبر"_s};
// From Saturday, as an Iraqi week runs.
const QStringList arabicWeek = {u"السبت"_s,    u"الأحد"_s,  u"الاثنين"_s, u"الثلاثاء"_s,
                                u"الأربعاء"_s, u"الخميس"_s, u"الجمعة"_s};

bool hasArabicIndicDigits(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return (c >= QChar(0x0660) && c <= QChar(0x0669)) ||
               (c >= QChar(0x06F0) && c <= QChar(0x06F9));
    });
}

// The cells of the calendar's shown page with their days, read from Saturday on; the shown
// month's first day is the first "1" from the top.
QList<std::pair<QModelIndex, QDate>> daysOnPage(const QCalendarWidget& calendar) {
    const QAbstractItemModel* days = calendar.findChild<QTableView*>()->model();
    const auto cell = [days](int n) { return days->index(1 + n / 7, n % 7); };
    int firstOfMonth = 0;
    while (firstOfMonth < 42 && cell(firstOfMonth).data().toString() != u"1"_s) ++firstOfMonth;
    const QDate first(calendar.yearShown(), calendar.monthShown(), 1);
    QList<std::pair<QModelIndex, QDate>> page;
    for (int n = 0; n < 42; ++n) page.append({cell(n), first.addDays(n - firstOfMonth)});
    return page;
}

bool dimmed(const QModelIndex& cell) {
    return cell.data(Qt::ForegroundRole).value<QBrush>().color().alphaF() < 0.5;
}

// Run under each system language: the C locale and Iraqi Arabic.
class DatePickersTest : public StoreTest, public ::testing::WithParamInterface<const char*> {
protected:
    DatePickersTest() {
        QLocale::setDefault(QLocale(QString::fromLatin1(GetParam())));
        // A store as a download leaves it: the server's branch and a user of its own.
        signIn(sessionForStore());
        Branch branch;
        branch.id = u"branch-1"_s;
        branch.name = u"الفرع الرئيسي"_s;
        container->read(branchesProvider).replaceAll({branch});
        prepareScreens(*container, translator);
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    }
    ~DatePickersTest() override {
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        QLocale::setDefault(system);
    }

    // The case's screen shown in `window` at 1280x720, its date field with the text it had, and
    // the picker a click on it opens.
    struct Opened {
        QWidget* screen = nullptr;
        QAbstractButton* field = nullptr;
        QString before;
        DatePickerDialog* picker = nullptr;
    };
    Opened open(const PickerCase& c, QWidget& window) {
        window.resize(1280, 720);
        window.show();
        Opened opened;
        opened.screen = c.open(*container, &window);
        opened.screen->resize(window.size());
        opened.screen->show();
        opened.field = opened.screen->findChild<QAbstractButton*>(QString::fromLatin1(c.field));
        if (!opened.field) return opened;
        opened.before = opened.field->text();
        opened.picker = pickerOf(opened.field, opened.screen);
        return opened;
    }

    // Opens the picker of every date field in turn and hands it to `check`; the screen goes after.
    void forEveryPicker(const std::function<void(const PickerCase&, const Opened&)>& check) {
        for (const PickerCase& c : everyPicker()) {
            SCOPED_TRACE(std::string(c.name) + " under " + QLocale().name().toStdString());
            QWidget window;
            const Opened opened = open(c, window);
            EXPECT_TRUE(opened.picker);  // none without the field
            if (opened.picker) check(c, opened);
            delete opened.screen;
            settle();
        }
    }

    // Clicks the field and gives the picker it opens.
    static DatePickerDialog* pickerOf(QAbstractButton* field, QWidget* screen) {
        field->click();
        DatePickerDialog* picker = nullptr;
        const bool opened = QTest::qWaitFor([&] {
            for (DatePickerDialog* d : screen->findChildren<DatePickerDialog*>()) {
                if (d->isVisible()) picker = d;
            }
            return picker != nullptr;
        }, 3000);
        return opened ? picker : nullptr;
    }

    const QLocale system;
    Translator translator{env.path(u"lang.ini"_s)};
};

TEST_P(DatePickersTest, EveryPickerReadsArabicWithLatinDigitsOverItsDaysAndACancelChangesNothing) {
    const QDate picked(2026, 5, 10);
    const QDate other(2026, 5, 12);
    const QString language = QLocale().name();
    forEveryPicker([&](const PickerCase& c, const Opened& opened) {
        QWidget* screen = opened.screen;
        QAbstractButton* field = opened.field;
        const QString& before = opened.before;
        DatePickerDialog* picker = opened.picker;
        // Titled in Arabic as every other dialog, not with the program's name.
        EXPECT_EQ(picker->windowTitle(), u"اختيار التاريخ"_s);
        QCalendarWidget* calendar = picker->calendar();
        EXPECT_EQ(calendar->minimumDate(), c.first);
        EXPECT_EQ(calendar->maximumDate(), c.last);
        EXPECT_EQ(calendar->selectedDate(), c.start);
        EXPECT_EQ(calendar->firstDayOfWeek(), Qt::Saturday);
        auto* month = calendar->findChild<QToolButton*>(u"qt_calendar_monthbutton"_s);
        auto* year = calendar->findChild<QToolButton*>(u"qt_calendar_yearbutton"_s);
        ASSERT_TRUE(month && year);
        EXPECT_EQ(month->text(), arabicMonths.at(c.start.month() - 1));
        EXPECT_EQ(year->text(), QString::number(c.start.year()));
        auto* view = calendar->findChild<QTableView*>();
        ASSERT_TRUE(view);
        const QAbstractItemModel* days = view->model();
        QStringList heading;
        for (int column = 0; column < 7; ++column) {
            heading << days->index(0, column).data().toString();
        }
        EXPECT_EQ(heading, arabicWeek);
        for (int row = 1; row < days->rowCount(); ++row) {
            for (int column = 0; column < 7; ++column) {
                const QString day = days->index(row, column).data().toString();
                EXPECT_TRUE(QRegularExpression(u"^[0-9]{1,2}$"_s).match(day).hasMatch())
                    << day.toStdString();
            }
        }
        // Friday and Saturday, at the two ends of a week inside the month, are the weekend.
        for (int column = 0; column < 7; ++column) {
            const QColor ink =
                days->index(3, column).data(Qt::ForegroundRole).value<QBrush>().color();
            EXPECT_EQ(ink == AppColors::errorRed(), column == 0 || column == 6) << column;
        }
        // Whole names and days, the whole picker over the window.
        EXPECT_EQ(cutCells(view), QStringList());
        EXPECT_TRUE(screen->window()->frameGeometry().contains(picker->frameGeometry()));
        keepPicture(*picker,
                    u"date-picker-%1-%2"_s.arg(QString::fromLatin1(c.field), language));

        calendar->setSelectedDate(picked);
        picker->buttons()->confirmButton()->click();
        settle();
        EXPECT_TRUE(field->text().contains(u"2026/05/10"_s)) << field->text().toStdString();
        EXPECT_FALSE(hasArabicIndicDigits(field->text())) << field->text().toStdString();
        keepPicture(*screen, u"date-field-%1-%2"_s.arg(QString::fromLatin1(c.field), language));

        // Opened again at the field's day; a day chosen and cancelled changes nothing.
        picker = pickerOf(field, screen);
        ASSERT_TRUE(picker);
        EXPECT_EQ(picker->calendar()->selectedDate(), picked);
        picker->calendar()->setSelectedDate(other);
        picker->buttons()->cancelButton()->click();
        settle();
        EXPECT_TRUE(field->text().contains(u"2026/05/10"_s)) << field->text().toStdString();

        if (c.clear) {
            auto* clear = screen->findChild<QAbstractButton*>(QString::fromLatin1(c.clear));
            ASSERT_TRUE(clear);
            EXPECT_TRUE(clear->isVisible());
            clear->click();
            settle();
            EXPECT_EQ(field->text(), before);
            EXPECT_FALSE(clear->isVisible());
        }
    });
}

TEST_P(DatePickersTest, EveryPickerDimsTheDaysItRefusesAndShowsAYearTakenWithEnter) {
    const QString language = QLocale().name();
    forEveryPicker([&](const PickerCase& c, const Opened& opened) {
        DatePickerDialog* picker = opened.picker;
        QCalendarWidget* calendar = picker->calendar();
        auto* view = calendar->findChild<QTableView*>();
        ASSERT_TRUE(view);

        // On the pages of the first and the last day offered and the page it opens at, the days
        // outside the range and those of the neighbouring months are dimmed, no other.
        for (const QDate& shown : {c.first, c.last, c.start}) {
            calendar->setCurrentPage(shown.year(), shown.month());
            for (const auto& [cell, day] : daysOnPage(*calendar)) {
                ASSERT_EQ(cell.data().toString(), QString::number(day.day()));
                const bool refused = day < c.first || day > c.last;
                EXPECT_EQ(dimmed(cell), refused || day.month() != shown.month())
                    << day.toString(Qt::ISODate).toStdString();
            }
        }
        calendar->setCurrentPage(c.first.year(), c.first.month());
        keepPicture(*picker,
                    u"date-picker-first-%1-%2"_s.arg(QString::fromLatin1(c.field), language));

        // A click on the day before the first picks nothing.
        const QDate kept = calendar->selectedDate();
        for (const auto& [cell, day] : daysOnPage(*calendar)) {
            if (day != c.first.addDays(-1)) continue;
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
        }
        EXPECT_EQ(calendar->selectedDate(), kept);

        // A year typed and taken with Enter turns the page to it; the picker stays open.
        auto* yearButton = calendar->findChild<QToolButton*>(u"qt_calendar_yearbutton"_s);
        ASSERT_TRUE(yearButton);
        yearButton->click();
        auto* yearBox = calendar->findChild<QSpinBox*>(u"qt_calendar_yearedit"_s);
        ASSERT_TRUE(yearBox && yearBox->isVisible());
        const int year = c.last.year();
        yearBox->selectAll();
        QTest::keyClicks(yearBox, QString::number(year));
        QTest::keyClick(yearBox, Qt::Key_Return);
        settle();
        EXPECT_TRUE(picker->isVisible());
        EXPECT_FALSE(yearBox->isVisible());
        EXPECT_EQ(calendar->yearShown(), year);
        EXPECT_EQ(yearButton->text(), QString::number(year));
        EXPECT_EQ(calendar->selectedDate(), kept);

        picker->buttons()->cancelButton()->click();
        settle();
        EXPECT_EQ(opened.field->text(), opened.before);
    });
}

// A year typed and taken with Enter, then "اختيار" without a click on a day, picks the shown day
// and month in that year, or the nearest day offered; Enter on the page does the same, and a day
// clicked after the year is taken as clicked.
TEST_P(DatePickersTest, AYearTypedThenChosenPicksTheShownDayInThatYear) {
    const auto all = everyPicker();
    const auto caseNamed = [&all](const char* name) {
        return *std::find_if(all.begin(), all.end(), [name](const PickerCase& c) {
            return std::string(c.name) == name;
        });
    };
    const PickerCase dueDate = caseNamed("invoice due date");  // 2026/04/18 to 2031/04/18
    const PickerCase reportStart = caseNamed("sales report");   // 2024/01/01 to 2035/01/01
    enum class Then { choose, enter, clickDay };
    const struct {
        const PickerCase& picker;
        int year;
        Then then;
        QDate picked;
    } cases[] = {
        // Each opens at the day picked before.
        {dueDate, 2028, Then::choose, QDate(2028, 5, 19)},
        {dueDate, 2029, Then::enter, QDate(2029, 5, 19)},
        {dueDate, 2028, Then::clickDay, QDate(2028, 5, 23)},
        {dueDate, 2031, Then::choose, QDate(2031, 4, 18)},  // 23 May is past the last day offered
        {reportStart, 2028, Then::choose, QDate(2028, 3, 20)},
        {reportStart, 2024, Then::choose, QDate(2024, 3, 20)},
        {reportStart, 2025, Then::enter, QDate(2025, 3, 20)},
        // A year past the range offered picks the nearest day offered.
        {dueDate, 2033, Then::choose, QDate(2031, 4, 18)},
        {dueDate, 2025, Then::choose, QDate(2026, 4, 18)},
        {reportStart, 2036, Then::choose, QDate(2035, 1, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.picker.name) + " " + std::to_string(c.year) + " under " +
                     QLocale().name().toStdString());
        QWidget window;
        const Opened opened = open(c.picker, window);
        ASSERT_TRUE(opened.picker);
        QCalendarWidget* calendar = opened.picker->calendar();
        auto* yearButton = calendar->findChild<QToolButton*>(u"qt_calendar_yearbutton"_s);
        ASSERT_TRUE(yearButton);
        yearButton->click();
        auto* yearBox = calendar->findChild<QSpinBox*>(u"qt_calendar_yearedit"_s);
        ASSERT_TRUE(yearBox && yearBox->isVisible());
        yearBox->selectAll();
        QTest::keyClicks(yearBox, QString::number(c.year));
        QTest::keyClick(yearBox, Qt::Key_Return);
        settle();
        ASSERT_TRUE(opened.picker->isVisible());
        auto* view = calendar->findChild<QTableView*>();
        ASSERT_TRUE(view);
        switch (c.then) {
            case Then::choose: opened.picker->buttons()->confirmButton()->click(); break;
            case Then::enter: QTest::keyClick(view, Qt::Key_Return); break;
            case Then::clickDay:
                for (const auto& [cell, day] : daysOnPage(*calendar)) {
                    if (day != c.picked) continue;
                    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                                      view->visualRect(cell).center());
                }
                opened.picker->buttons()->confirmButton()->click();
                break;
        }
        settle();
        EXPECT_FALSE(opened.picker->isVisible());
        EXPECT_EQ(opened.picker->selectedDate(), c.picked);
        const QString shown = c.picked.toString(u"yyyy/MM/dd"_s);
        EXPECT_TRUE(opened.field->text().contains(shown)) << opened.field->text().toStdString();
        if (c.then == Then::choose && c.year == 2028) {
            keepPicture(*opened.screen,
                        u"date-typed-year-%1-%2"_s.arg(QString::fromLatin1(c.picker.field),
                                                       QLocale().name()));
        }
        delete opened.screen;
        settle();
    }
}

INSTANTIATE_TEST_SUITE_P(SystemLanguages, DatePickersTest, ::testing::Values("C", "ar_IQ"),
                         [](const auto& language) { return std::string(language.param); });

}  // namespace
}  // namespace dovrel::test
