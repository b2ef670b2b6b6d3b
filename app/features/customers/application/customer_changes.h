#pragma once

#include <QString>

namespace dovrel {

class CustomersController;
class ProviderContainer;

// Whether the current user holds "records.delete", which deleting a customer needs.
bool mayDeleteCustomers(ProviderContainer& container);

// Sets (not flips) the active flag of the first customer with the id. False when the store
// refused it: the list then shows what is stored. An unknown id changes nothing.
bool setCustomerActive(CustomersController& customers, const QString& id, bool isActive);

}  // namespace dovrel
