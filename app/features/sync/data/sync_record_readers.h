#pragma once

#include "core/utils/date_time.h"
#include "features/sync/data/sync_payload.h"

#include <nlohmann/json_fwd.hpp>

namespace dovrel {

// Readers of the server's lists, each given the raw value of its key (null reads as the empty
// list) and returning the records in the server's order. Texts are taken leniently, numbers
// as finite reals or whole numbers (0 when unreadable); a value that is not a list, an element
// that is not an object, or a strict flag that is not a boolean throws SyncPayloadError.
class SyncRecordReaders {
public:
    SyncRecordReaders() = delete;

    // Only id, name and code; active and never primary.
    static QList<Branch> branches(const nlohmann::ordered_json& value);
    // Without the server's "all": the catalog keeps its own.
    static QList<ProductCategory> categories(const nlohmann::ordered_json& value);
    static QList<Product> products(const nlohmann::ordered_json& value);
    static QList<Customer> customers(const nlohmann::ordered_json& value);
    static QList<PaymentMethod> paymentMethods(const nlohmann::ordered_json& value);
    static QList<UserRole> userRoles(const nlohmann::ordered_json& value);
    static QList<SystemUser> systemUsers(const nlohmann::ordered_json& value);
    // Unreadable payment times become readTime.
    static QList<CustomerDebtPayment> debtPayments(const nlohmann::ordered_json& value,
                                                   TimePoint readTime);
};

}  // namespace dovrel
