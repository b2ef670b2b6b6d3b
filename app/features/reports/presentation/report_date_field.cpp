/*
 * Shows a labelled day on a button and opens a date picker on a click. Accepting a date only sends
 * it out with picked; the shown day changes when setDay is called.
 */
#include "features/reports/presentation/report_date_field.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/material_icon.h"
#include "shared/widgets/date_picker_dialog.h"

#include <QLocale>

namespace dovrel {

ReportDateField::ReportDateField(const QString& label, QWidget* parent)
    : QPushButton(parent), label_(label) {
    setIcon(MaterialIcon::icon(QStringLiteral("calendar_today"), AppColors::brandOrange()));
    AppStyleSheet::setVariant(this, ButtonVariant::Outlined);
    setDay(std::nullopt);
    connect(this, &QPushButton::clicked, this, &ReportDateField::pick);
}

void ReportDateField::setDay(const std::optional<QDate>& day) {
    day_ = day;
    // The C locale keeps the digits and the format the same whatever the system's language: 5
    // March 2024 reads 2024/03/05.
    setText(label_ + QStringLiteral(": ") +
            (day ? QLocale::c().toString(*day, QStringLiteral("yyyy/MM/dd"))
                 : QStringLiteral("غير محدد")));
}

void ReportDateField::pick() {
    DatePickerDialog dialog(day_.value_or(QDate::currentDate()), QDate(2024, 1, 1),
                            QDate(2035, 1, 1), this);
    if (dialog.exec() != QDialog::Accepted) return;
    Q_EMIT picked(dialog.selectedDate());
}

}  // namespace dovrel
