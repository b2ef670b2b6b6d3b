#pragma once

#include "shared/models/customer.h"
#include "shared/models/sale.h"

#include <QList>

namespace dovrel {

// Why a credit draft may not be recorded yet; other drafts always pass.
enum class CreditSaleProblem {
    none,
    noRealCustomer,  // no listed customer, or the cash customer
    noDueDate,
};

CreditSaleProblem creditSaleProblem(const Sale& draft, const QList<Customer>& customers);

}  // namespace dovrel
