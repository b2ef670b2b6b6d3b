#pragma once

#include <QCoroTask>
#include <QDate>
#include <QPushButton>

#include <optional>

class QToolButton;

namespace dovrel {

// A small button beside a day field that takes its day away, back to every day; the caller
// shows it while a day is chosen.
QToolButton* dayClearButton(const QString& objectName, QWidget* parent);

// A date filter: its label with a calendar icon and the day as "yyyy/MM/dd"; with no day,
// the label and "غير محدد", or the label alone when `labelWhenEmpty`. A tap opens the date
// picker at the day (today when none), between 1 January 2024 and 1 January 2035 unless given
// other days; a picked day is handed on, a dismissed picker changes nothing.
class DayFilterButton final : public QPushButton {
    Q_OBJECT
public:
    explicit DayFilterButton(const QString& label, QWidget* parent = nullptr,
                             bool labelWhenEmpty = false);

    void setDay(const std::optional<QDate>& day);
    std::optional<QDate> day() const { return day_; }
    // The days the picker offers.
    void setRange(const QDate& first, const QDate& last);

Q_SIGNALS:
    void dayPicked(const QDate& day);

private:
    QCoro::Task<> openPicker();

    QString label_;
    bool labelWhenEmpty_;
    std::optional<QDate> day_;
    QDate first_{2024, 1, 1};
    QDate last_{2035, 1, 1};
};

}  // namespace dovrel
