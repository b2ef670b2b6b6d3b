#include "features/customers/data/stored_customers.h"

#include "features/customers/customers_log.h"
#include "shared/data/customer_row_mapping.h"
#include "core/database/local_database_service.h"

#include <QDebug>

#include <variant>

namespace dovrel {

StoredCustomers readStoredCustomers(LocalDatabaseService& db) {
    StoredCustomers stored;
    // Row by row, so that one bad row does not cost the others.
    const QString idColumn = QStringLiteral("id");
    for (const DbRow& row :
         db.loadOperationalRows(QStringLiteral("customers"), QStringLiteral("name"))) {
        try {
            stored.customers.append(customerFromRow(row));
        } catch (const RowMappingError& e) {
            const auto* id = std::get_if<QString>(&row.value(idColumn));
            stored.unreadableIds.append(id ? *id : QString());
            qCWarning(logCustomers, "a stored customer cannot be read and is skipped: %s", e.what());
        }
    }
    return stored;
}

}  // namespace dovrel
