#pragma once

#include "features/branches/domain/branch.h"
#include "features/users/domain/system_user.h"
#include "features/users/domain/user_role.h"
#include "shared/models/customer.h"
#include "shared/models/customer_debt_payment.h"
#include "shared/models/payment_method.h"
#include "shared/models/product.h"
#include "shared/models/product_category.h"

#include <QList>

#include <nlohmann/json.hpp>

#include <optional>

namespace dovrel {

// A bootstrap or pull answer read into records. A list is set exactly when the answer has its
// key: the server's list then replaces the local one (a null reads as the empty list); an
// absent key leaves the local data alone.
struct SyncPayload {
    std::optional<QList<Branch>> branches{};
    std::optional<QList<ProductCategory>> categories{};
    std::optional<QList<Product>> products{};
    std::optional<QList<Customer>> customers{};
    std::optional<QList<PaymentMethod>> paymentMethods{};
    std::optional<QList<UserRole>> userRoles{};
    std::optional<QList<SystemUser>> systemUsers{};
    std::optional<QList<CustomerDebtPayment>> debtPayments{};
    // settings_pos entries as they came; empty writes nothing.
    nlohmann::ordered_json settings = nlohmann::ordered_json::object();
};

}  // namespace dovrel
