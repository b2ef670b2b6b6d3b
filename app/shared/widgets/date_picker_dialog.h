#pragma once

#include <QDate>
#include <QDialog>
#include <QLocale>

class QCalendarWidget;

namespace dovrel {

class DialogButtons;

// The one date picker: a calendar between two days with "إلغاء" and "اختيار", accepted with the
// day shown (a double click or Enter on a day picks it too). Whatever the system's language it
// reads in Arabic with Latin digits, its weeks start on Saturday and Iraq's weekend, Friday and
// Saturday, is marked. A start outside the range shows its nearest end. The days it refuses and
// the neighbouring months' days are dimmed; Enter in the year box shows that year and keeps the
// picker open, and a year typed is taken with the shown day and month unless a day is clicked.
class DatePickerDialog final : public QDialog {
public:
    DatePickerDialog(const QDate& initial, const QDate& first, const QDate& last,
                     QWidget* parent = nullptr);

    QDate selectedDate() const;
    QCalendarWidget* calendar() const { return calendar_; }
    DialogButtons* buttons() const { return buttons_; }

    // Arabic month and day names with Latin digits, whatever the system's language.
    static QLocale calendarLocale();

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The selected day and month in the year the page shows, or the nearest day offered.
    QDate dayOnShownPage() const;

    QCalendarWidget* calendar_;
    DialogButtons* buttons_;
    bool yearTyped_ = false;
};

}  // namespace dovrel
