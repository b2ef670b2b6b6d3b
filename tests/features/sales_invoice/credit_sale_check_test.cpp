/*
 * Checks the rule that decides whether a sale may be made on credit, without a store or a
 * controller. A table of drafts goes one by one through creditSaleProblem together with a fixed
 * customer list, and the answer must name what is lacking, or none.
 */
#include "features/sales_invoice/domain/credit_sale_check.h"
#include "features/sales_invoice/domain/sale_ids.h"

#include <gtest/gtest.h>

#include <chrono>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;

TEST(CreditSaleCheck, ACreditSaleNeedsAListedRealCustomerAndADueDate) {
    Customer listed;
    listed.id = u"customer-7"_s;
    Customer cash;
    cash.id = SaleIds::cashCustomerId;
    const QList<Customer> customers = {cash, listed};
    const TimePoint due = TimePoint{} + std::chrono::hours(24 * 30);
    struct Case {
        const char* name;
        QString payment;
        std::optional<QString> customer;
        std::optional<TimePoint> dueDate;
        CreditSaleProblem problem;
    };
    // Each failing row breaks just one condition, so the expected answer does not depend on which
    // check runs first. Being in the list is not enough for the cash customer, and customer-9
    // fails although it has an id.
    const Case cases[] = {
        {"cash sale without anything", u"cash"_s, std::nullopt, std::nullopt,
         CreditSaleProblem::none},
        {"credit without a customer", u"credit"_s, std::nullopt, due,
         CreditSaleProblem::noRealCustomer},
        {"credit for the cash customer", u"credit"_s, SaleIds::cashCustomerId, due,
         CreditSaleProblem::noRealCustomer},
        {"credit for a customer no longer listed", u"credit"_s, u"customer-9"_s, due,
         CreditSaleProblem::noRealCustomer},
        {"credit without a due date", u"credit"_s, listed.id, std::nullopt,
         CreditSaleProblem::noDueDate},
        {"credit complete", u"credit"_s, listed.id, due, CreditSaleProblem::none},
    };
    for (const Case& c : cases) {
        Sale draft;
        draft.paymentMethodId = c.payment;
        draft.customerId = c.customer;
        draft.dueDate = c.dueDate;
        EXPECT_EQ(creditSaleProblem(draft, customers), c.problem) << c.name;
    }
}

}  // namespace
}  // namespace dovrel
