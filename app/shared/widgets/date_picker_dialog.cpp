#include "shared/widgets/date_picker_dialog.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLocale>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace dovrel {

namespace {

// The theme pads every table cell by 7 pixels on each side.
constexpr int kCellPadding = 7;
// Air between a day's text and its neighbour's.
constexpr int kCellAir = 4;

}  // namespace

DatePickerDialog::DatePickerDialog(const QDate& initial, const QDate& first, const QDate& last,
                                   QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("datePicker"));
    auto* column = new QVBoxLayout(this);
    calendar_ = new QCalendarWidget(this);
    calendar_->setDateRange(first, last);
    // A start outside the range shows its nearest end.
    calendar_->setSelectedDate(std::clamp(initial, first, last));
    showDaysWhole(calendar_);
    column->addWidget(calendar_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
}

QDate DatePickerDialog::selectedDate() const { return calendar_->selectedDate(); }

void DatePickerDialog::showDaysWhole(QCalendarWidget* calendar) {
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

}  // namespace dovrel
