#pragma once

#include "shared/models/customer.h"

#include <QDialog>

namespace dovrel {

// A customer's nine detail lines with the WhatsApp and close buttons.
class CustomerDetailsDialog final : public QDialog {
    Q_OBJECT

public:
    CustomerDetailsDialog(const Customer& customer, const QString& branchName,
                          const QString& typeLabel, const QString& balanceText,
                          QWidget* parent = nullptr);

Q_SIGNALS:
    void whatsAppRequested();
};

}  // namespace dovrel
