#pragma once

#include <QString>

namespace dovrel {

// What each quick dialog hands back when "حفظ" passes its checks; texts are trimmed.

struct QuickExpensePayload {
    double amount = 0;
    QString description;
    QString accountId;
};

enum class SupplierOperationKind { settlement, debt };

struct QuickSupplierPayload {
    QString supplierId;
    double amount = 0;
    SupplierOperationKind kind = SupplierOperationKind::settlement;
};

struct QuickCustomerPayload {
    QString name;
    QString phone;
};

struct QuickDeliveryPayload {
    QString customerName;
    QString phone;
    QString address;
    QString driverName;
    double amount = 0;
};

}  // namespace dovrel
