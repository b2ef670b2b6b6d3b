/*
 * Indexes a customer list in one pass, storing positions, which hold only while the list keeps its
 * order.
 */
#include "features/customers/domain/customer_lookups.h"

namespace dovrel {

CustomerLookups CustomerLookups::of(const QList<Customer>& customers) {
    CustomerLookups made;
    // Shares the list's data, which lets builtFor() compare pointers.
    made.over_ = customers;
    made.firstById.reserve(customers.size());
    made.salesById.reserve(customers.size());
    made.salesByName.reserve(customers.size());
    for (qsizetype i = 0; i < customers.size(); ++i) {
        const Customer& c = customers[i];
        // The first of each wins.
        if (!made.firstById.contains(c.id)) made.firstById.insert(c.id, i);
        // Comes after the firstById insert, so suppliers can still be found by id.
        if (c.type == CustomerType::supplier) continue;
        if (!made.salesById.contains(c.id)) made.salesById.insert(c.id, i);
        if (!made.salesByName.contains(c.name)) made.salesByName.insert(c.name, i);
    }
    return made;
}

}  // namespace dovrel
