#pragma once

#include <QDate>
#include <QPushButton>

#include <optional>

namespace dovrel {

// A report's date: the label with a calendar icon and the day as "yyyy/MM/dd" ("غير محدد"
// without one); a click opens the calendar at that day (today without one) between 2024/01/01
// and 2035/01/01. A dismissed calendar changes nothing.
class ReportDateField final : public QPushButton {
    Q_OBJECT

public:
    ReportDateField(const QString& label, QWidget* parent = nullptr);

    void setDay(const std::optional<QDate>& day);
    std::optional<QDate> day() const { return day_; }

Q_SIGNALS:
    void picked(const QDate& day);

private:
    void pick();

    QString label_;
    std::optional<QDate> day_;
};

}  // namespace dovrel
