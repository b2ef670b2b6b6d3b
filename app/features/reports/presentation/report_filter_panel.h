#pragma once

#include "features/reports/domain/report_filters.h"
#include "features/reports/presentation/report_date_field.h"

#include <QList>
#include <QPair>
#include <QWidget>

class QComboBox;
class QLineEdit;

namespace dovrel {

// The filters panel of the sales and purchases reports: search, first and last day, branch and
// party (customer or supplier). Typing is gathered for a moment before the filters change, so
// a burst of keystrokes reads the store once.
class ReportFilterPanel final : public QWidget {
    Q_OBJECT

public:
    struct Texts {
        QString line;        // under the heading
        QString searchHint;
        QString partyLabel;  // "العميل" or "المورد"
        QString allParties;  // "كل العملاء" or "كل الموردين"
    };
    using Choices = QList<QPair<QString, QString>>;  // id, name

    ReportFilterPanel(const Texts& texts, const ReportFiltersState& filters,
                      QWidget* parent = nullptr);

    void setChoices(const Choices& branches, const Choices& parties);
    const ReportFiltersState& filters() const { return filters_; }

    static constexpr int searchDelayMs = 150;

Q_SIGNALS:
    void filtersEdited(const dovrel::ReportFiltersState& filters);

private:
    void change(const ReportFiltersState& next);
    static void fill(QComboBox* box, const QString& all, const Choices& choices,
                     const std::optional<QString>& current);

    ReportFiltersState filters_;
    QLineEdit* search_;
    ReportDateField* from_;
    ReportDateField* to_;
    QComboBox* branch_;
    QComboBox* party_;
    QString allParties_;
};

}  // namespace dovrel
