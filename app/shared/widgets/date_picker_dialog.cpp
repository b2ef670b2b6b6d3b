#include "shared/widgets/date_picker_dialog.h"

#include "core/theme/app_colors.h"
#include "core/widgets/dialog_fit.h"
#include "shared/widgets/dialog_buttons.h"

#include <QCalendarWidget>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTableView>
#include <QTextCharFormat>
#include <QVBoxLayout>

#include <algorithm>

namespace dovrel {

namespace {

// The theme pads every table cell by 7 pixels on each side.
constexpr int kCellPadding = 7;
// Air between a day's text and its neighbour's.
constexpr int kCellAir = 4;

// Makes `calendar` wide enough for its weekday names and day numbers in its own locale.
void showDaysWhole(QCalendarWidget* calendar) {
    // Week numbers take a column a shop never reads.
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    auto* days = calendar->findChild<QTableView*>();
    if (!days) return;
    days->ensurePolished();
    const QFontMetrics metrics(days->font());
    int widest = metrics.horizontalAdvance(QStringLiteral("00"));
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day) {
        widest = std::max(widest, metrics.horizontalAdvance(
                                      calendar->locale().dayName(day, QLocale::ShortFormat)));
    }
    // The style keeps a text margin inside the padding, as it does in every table.
    const int margin =
        kCellPadding + days->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, days) + 1;
    calendar->setMinimumWidth(7 * (widest + 2 * margin + kCellAir) + 2 * days->frameWidth());
}

// Iraq's weekend in red; Sunday is a working day.
void markWeekend(QCalendarWidget* calendar) {
    QTextCharFormat weekend;
    weekend.setForeground(AppColors::errorRed());
    calendar->setWeekdayTextFormat(Qt::Friday, weekend);
    calendar->setWeekdayTextFormat(Qt::Saturday, weekend);
    calendar->setWeekdayTextFormat(Qt::Sunday, QTextCharFormat());
}

// The calendar refuses the days outside its range: they take the faint ink of a disabled text,
// which the style sheet gives the neighbouring months' days too.
void dimRefusedDays(QCalendarWidget* calendar) {
    calendar->setDateTextFormat(QDate(), QTextCharFormat());
    QTextCharFormat refused;
    refused.setForeground(AppColors::withAlpha(AppColors::ink(), 0.38));
    // A page shows at most six weeks, from the week before the month's first day.
    const QDate first(calendar->yearShown(), calendar->monthShown(), 1);
    for (QDate day = first.addDays(-7); day < first.addDays(42); day = day.addDays(1)) {
        if (day < calendar->minimumDate() || day > calendar->maximumDate()) {
            calendar->setDateTextFormat(day, refused);
        }
    }
}

}  // namespace

DatePickerDialog::DatePickerDialog(const QDate& initial, const QDate& first, const QDate& last,
                                   QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("datePicker"));
    setWindowTitle(QStringLiteral("اختيار التاريخ"));
    auto* column = new QVBoxLayout(this);
    calendar_ = new QCalendarWidget(this);
    calendar_->setLocale(calendarLocale());
    calendar_->setFirstDayOfWeek(Qt::Saturday);
    markWeekend(calendar_);
    calendar_->setDateRange(first, last);
    calendar_->setSelectedDate(std::clamp(initial, first, last));
    dimRefusedDays(calendar_);
    connect(calendar_, &QCalendarWidget::currentPageChanged, this,
            [this] { dimRefusedDays(calendar_); });
    showDaysWhole(calendar_);
    if (auto* year = calendar_->findChild<QSpinBox*>(QStringLiteral("qt_calendar_yearedit"))) {
        year->installEventFilter(this);
        // The calendar only turns its page to a typed year; the choice follows it until a day
        // is clicked.
        connect(year, &QSpinBox::editingFinished, this, [this] { yearTyped_ = true; });
        // A year past the range is typed whole, its page shown dimmed, and the choice taken
        // to the nearest day offered; the calendar's own bounds would refuse its last digit.
        year->setRange(1, 9999);
    }
    connect(calendar_, &QCalendarWidget::selectionChanged, this, [this] { yearTyped_ = false; });
    column->addWidget(calendar_);
    buttons_ = new DialogButtons(QStringLiteral("اختيار"), this);
    connect(buttons_->confirmButton(), &QPushButton::clicked, this, &QDialog::accept);
    connect(buttons_->cancelButton(), &QPushButton::clicked, this, &QDialog::reject);
    connect(calendar_, &QCalendarWidget::activated, this, &QDialog::accept);
    column->addWidget(buttons_);
    // Never taller than the window it stands over.
    keepDialogInWindow(this);
}

bool DatePickerDialog::eventFilter(QObject* watched, QEvent* event) {
    auto* year = qobject_cast<QSpinBox*>(watched);
    if (year && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The year box takes its year and the key stops here: passed on, it would close the
            // picker with the day it had.
            year->interpretText();
            Q_EMIT year->editingFinished();
            calendar_->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void DatePickerDialog::accept() {
    if (yearTyped_) calendar_->setSelectedDate(dayOnShownPage());
    QDialog::accept();
}

QDate DatePickerDialog::dayOnShownPage() const {
    const QDate selected = calendar_->selectedDate();
    const QDate page(calendar_->yearShown(), calendar_->monthShown(), 1);
    const QDate day(page.year(), page.month(), std::min(selected.day(), page.daysInMonth()));
    return std::clamp(day, calendar_->minimumDate(), calendar_->maximumDate());
}

QDate DatePickerDialog::selectedDate() const { return calendar_->selectedDate(); }

QLocale DatePickerDialog::calendarLocale() {
    // The Emirates' Arabic writes its digits in Latin ones; the Iraqi would write Arabic-Indic.
    return QLocale(QLocale::Arabic, QLocale::UnitedArabEmirates);
}

}  // namespace dovrel
