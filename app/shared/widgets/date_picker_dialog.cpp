#include "shared/widgets/date_picker_dialog.h"

#include "core/theme/app_colors.h"
#include "core/widgets/dialog_fit.h"
#include "shared/widgets/dialog_buttons.h"

#include <QCalendarWidget>
#include <QFontMetrics>
#include <QPushButton>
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
    showDaysWhole(calendar_);
    column->addWidget(calendar_);
    buttons_ = new DialogButtons(QStringLiteral("اختيار"), this);
    connect(buttons_->confirmButton(), &QPushButton::clicked, this, &QDialog::accept);
    connect(buttons_->cancelButton(), &QPushButton::clicked, this, &QDialog::reject);
    connect(calendar_, &QCalendarWidget::activated, this, &QDialog::accept);
    column->addWidget(buttons_);
    // Never taller than the window it stands over.
    keepDialogInWindow(this);
}

QDate DatePickerDialog::selectedDate() const { return calendar_->selectedDate(); }

QLocale DatePickerDialog::calendarLocale() {
    // The Emirates' Arabic writes its digits in Latin ones; the Iraqi would write Arabic-Indic.
    return QLocale(QLocale::Arabic, QLocale::UnitedArabEmirates);
}

}  // namespace dovrel
