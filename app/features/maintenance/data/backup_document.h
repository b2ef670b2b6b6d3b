#pragma once

#include "core/utils/date_time.h"
#include "features/branches/domain/branch.h"
#include "features/settings/domain/printer_settings.h"
#include "features/users/domain/system_user.h"
#include "features/users/domain/user_role.h"
#include "shared/models/customer.h"
#include "shared/models/product.h"
#include "shared/models/product_category.h"

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace dovrel {

// What a backup file holds, read from the controllers at the moment of the request. The
// settings records come in their stored form.
struct BackupSources {
    nlohmann::ordered_json storeSettings = nlohmann::ordered_json::object();
    nlohmann::ordered_json invoiceSettings = nlohmann::ordered_json::object();
    nlohmann::ordered_json labelSettings = nlohmann::ordered_json::object();
    nlohmann::ordered_json systemPreferences = nlohmann::ordered_json::object();
    nlohmann::ordered_json operationalSettings = nlohmann::ordered_json::object();
    PrinterSettings printers;
    QList<Branch> branches;
    QList<Product> products;
    QList<ProductCategory> categories;
    QList<Customer> customers;
    QList<UserRole> roles;
    QList<SystemUser> users;
    std::optional<QString> syncCursor;
    std::optional<QString> lastSyncAt;
    std::optional<QString> lastSyncError;
};

// The "backup.v1" file: one object, keys in a fixed order, no password and no token.
class BackupDocument {
public:
    BackupDocument() = delete;

    static inline const QString format = QStringLiteral("backup.v1");

    static nlohmann::ordered_json build(const BackupSources& sources, TimePoint generatedAt);
    // Two-space indentation, UTF-8 text as it is.
    static QByteArray encode(const nlohmann::ordered_json& document);
    // The same text, not copied into a QByteArray.
    static std::string encodeText(const nlohmann::ordered_json& document);
    // "dovrel_backup_yyyyMMdd_HHmmss.json"
    static QString fileName(TimePoint requestedAt);
};

}  // namespace dovrel
