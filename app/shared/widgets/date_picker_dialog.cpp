#include "shared/widgets/date_picker_dialog.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QVBoxLayout>

#include <algorithm>

namespace dovrel {

DatePickerDialog::DatePickerDialog(const QDate& initial, const QDate& first, const QDate& last,
                                   QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("datePicker"));
    auto* column = new QVBoxLayout(this);
    calendar_ = new QCalendarWidget(this);
    calendar_->setDateRange(first, last);
    // A start outside the range shows its nearest end.
    calendar_->setSelectedDate(std::clamp(initial, first, last));
    column->addWidget(calendar_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
}

QDate DatePickerDialog::selectedDate() const { return calendar_->selectedDate(); }

}  // namespace dovrel
