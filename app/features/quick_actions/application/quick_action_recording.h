#pragma once

#include "features/quick_actions/domain/quick_action_payloads.h"
#include "features/shortages/domain/shortage_entry.h"

#include <QString>

namespace dovrel {

class ProviderContainer;

// What the header's quick actions record. Each checks the user's permission again, commits
// its records in one transaction and answers the message to show: success or the reason.

QString recordQuickExpense(ProviderContainer& container, const QuickExpensePayload& payload);
QString recordQuickSupplierOperation(ProviderContainer& container,
                                     const QuickSupplierPayload& payload);
QString recordQuickCustomer(ProviderContainer& container, const QuickCustomerPayload& payload);
QString recordQuickDelivery(ProviderContainer& container, const QuickDeliveryPayload& payload);
QString recordQuickShortage(ProviderContainer& container, const ShortageEntry& entry);

// Whether the signed-in user may run an action needing `permission`.
bool quickActionAllowed(ProviderContainer& container, const QString& permission);

inline const QString quickActionRefused = QStringLiteral("لا تملك صلاحية تنفيذ هذا الإجراء.");

}  // namespace dovrel
