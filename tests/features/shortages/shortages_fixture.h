/*
 * Builds sample shortage entries and supplier customers, and gives the shortage tests a signed-in
 * store with shortcuts to its controllers. The shortcuts read their controller from the container
 * on each call, so they still work after a test has rebuilt the container. The listing helpers go
 * through the views controller page by page, so a test that compares a list checks the paging
 * along with the order.
 */
#pragma once

#include "core/state/provider_container.h"
#include "features/customers/application/customers_providers.h"
#include "features/shortages/application/shortage_views_controller.h"
#include "features/shortages/application/shortages_providers.h"
#include "support/listed_branches.h"
#include "support/store_test.h"

#include <QList>

namespace dovrel::test {

inline ShortageEntry shortage(const QString& id, const QString& number, const QString& item,
                              int quantity, TimePoint createdAt,
                              ShortageStatus status = ShortageStatus::fresh) {
    ShortageEntry e;
    e.id = id;
    e.entryNumber = number;
    e.itemName = item;
    e.quantity = quantity;
    e.isManualItem = true;
    e.branchId = QStringLiteral("branch-main");
    e.status = status;
    e.createdAt = createdAt;
    e.createdBy = QStringLiteral("admin");
    return e;
}

inline Customer supplierCustomer(const QString& id, const QString& name, const QString& phone,
                                 std::optional<QString> whatsapp = std::nullopt) {
    Customer c;
    c.id = id;
    c.name = name;
    c.phone = phone;
    c.type = CustomerType::supplier;
    c.whatsapp = std::move(whatsapp);
    return c;
}

// A real store (no demo entries) with the admin signed in.
class ShortagesTest : public StoreTest {
protected:
    ShortagesTest() { signIn(realStoreSession()); }

    ShortagesController& shortages() { return container->read(shortagesProvider); }
    ShortageViewsController& views() { return container->read(shortageViewsProvider); }
    ShortageFiltersController& filters() { return container->read(shortageFiltersProvider); }
    ShortageReportController& report() { return container->read(shortageReportStateProvider); }

    // The entries a view lists, read page by page.
    static QStringList ids(const std::function<ShortagePage(std::optional<std::int64_t>, int)>& read,
                           int pageSize = 2) {
        QStringList ids;
        std::optional<std::int64_t> below;
        do {
            const ShortagePage page = read(below, pageSize);
            for (const ShortageEntry& e : page.entries) ids << e.id;
            below = page.nextBelow;
        } while (below);
        return ids;
    }
    QStringList listed() {
        return ids([this](auto below, int limit) { return views().listPage(below, limit); });
    }
    QStringList reported() {
        return ids([this](auto below, int limit) { return views().reportPage(below, limit); });
    }
    void setFilters(ShortageFiltersState f) { filters().replace(std::move(f)); }
};

}  // namespace dovrel::test
