#pragma once

#include <QCoroTask>
#include <QDate>
#include <QPushButton>

#include <optional>

namespace dovrel {

// A date filter: its label with a calendar icon and the day as "yyyy/MM/dd"; with no day,
// the label and "غير محدد", or the label alone when `labelWhenEmpty`. A tap opens the date picker at the day (today when none), between 1 January 2024 and
// 1 January 2035; a picked day is handed on, a dismissed picker changes nothing.
class DayFilterButton final : public QPushButton {
    Q_OBJECT
public:
    explicit DayFilterButton(const QString& label, QWidget* parent = nullptr,
                             bool labelWhenEmpty = false);

    void setDay(const std::optional<QDate>& day);
    std::optional<QDate> day() const { return day_; }

Q_SIGNALS:
    void dayPicked(const QDate& day);

private:
    QCoro::Task<> openPicker();

    QString label_;
    bool labelWhenEmpty_;
    std::optional<QDate> day_;
};

}  // namespace dovrel
