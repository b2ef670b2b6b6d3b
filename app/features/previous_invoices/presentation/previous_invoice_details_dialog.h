#pragma once

#include "shared/models/sale.h"

#include <QCoroTask>
#include <QDialog>

class QLabel;
class QPushButton;

namespace dovrel {

class ProviderContainer;

// One invoice as it was recorded: its number, customer, branch, type and time, its lines and
// its three totals, with a reprint of its receipt.
class PreviousInvoiceDetailsDialog final : public QDialog {
public:
    // The names are resolved by the caller as the row showed them.
    PreviousInvoiceDetailsDialog(ProviderContainer& container, Sale sale,
                                 const QString& customerName, const QString& branchName,
                                 const QString& typeLabel, const QStringList& productNames,
                                 QWidget* parent);

    QPushButton* reprintButton() const { return reprint_; }
    QPushButton* closeButton() const { return close_; }
    QLabel* notice() const { return notice_; }
    QCoro::Task<> reprint();

private:
    ProviderContainer& container_;
    Sale sale_;
    QPushButton* reprint_;
    QPushButton* close_;
    QLabel* notice_;
};

}  // namespace dovrel
