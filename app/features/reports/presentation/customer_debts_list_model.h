#pragma once

#include "features/reports/domain/customer_debts_report.h"

#include <QAbstractListModel>
#include <QList>

#include <functional>

namespace dovrel {

// The shown debt rows as cards of the record row delegate: position badge, name, phone, branch
// and address, then type, balance and what remains, and the payment button. The rows are at most
// one per customer, so they are held whole.
class CustomerDebtsListModel final : public QAbstractListModel {
public:
    using Money = std::function<QString(double)>;

    CustomerDebtsListModel(Money money, QObject* parent = nullptr);

    void setRows(QList<CustomerDebtRow> rows);
    const QList<CustomerDebtRow>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    Money money_;
    QList<CustomerDebtRow> rows_;
};

}  // namespace dovrel
