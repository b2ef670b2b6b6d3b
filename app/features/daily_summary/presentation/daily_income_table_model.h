#pragma once

#include "features/daily_summary/data/daily_income_query.h"
#include "shared/widgets/paged_rows_model.h"

#include <QAbstractTableModel>

#include <functional>

namespace dovrel {

// The summary's lines, newest first, read a page at a time: date, branch, source, reference,
// statement, amount (green income, red expense) and the income/expense mark.
class DailyIncomeTableModel final
    : public PagedRowsModel<QAbstractTableModel, &DailyIncomePage::records, &DailyIncomePage::next> {
public:
    using Money = std::function<QString(double)>;
    static constexpr int pageSize = 100;

    explicit DailyIncomeTableModel(Money money, QObject* parent = nullptr);

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    Money money_;
};

}  // namespace dovrel
