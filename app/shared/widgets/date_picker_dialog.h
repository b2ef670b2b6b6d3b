#pragma once

#include <QDate>
#include <QDialog>

class QCalendarWidget;

namespace dovrel {

// A calendar between two days with OK and cancel; accepted with the day shown.
class DatePickerDialog final : public QDialog {
public:
    DatePickerDialog(const QDate& initial, const QDate& first, const QDate& last,
                     QWidget* parent = nullptr);

    QDate selectedDate() const;
    QCalendarWidget* calendar() const { return calendar_; }

    // Makes `calendar` wide enough for its weekday names and day numbers in its own locale.
    static void showDaysWhole(QCalendarWidget* calendar);

private:
    QCalendarWidget* calendar_;
};

}  // namespace dovrel
