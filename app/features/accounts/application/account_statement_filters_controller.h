/*
 * Holds the start date, end date and branch that narrow an account statement. The setters all go
 * through change(), which publishes a whole new state with one field replaced.
 */
#pragma once

#include "core/state/state_controller.h"
#include "features/accounts/domain/account_statement_filters_state.h"

#include <optional>

namespace dovrel {

// Each setter replaces its field; none clears it.
class AccountStatementFiltersController final
    : public StateController<AccountStatementFiltersState> {
public:
    void setStartDate(const std::optional<QDate>& date) { change(&State::startDate, date); }
    void setEndDate(const std::optional<QDate>& date) { change(&State::endDate, date); }
    void setBranch(const std::optional<QString>& branchId) { change(&State::branchId, branchId); }

private:
    using State = AccountStatementFiltersState;

    // The member pointer picks the field, so dates and branch share one path. The two fields not
    // named keep their values.
    template <typename T>
    void change(std::optional<T> State::*field, const std::optional<T>& value) {
        State next = state();
        next.*field = value;
        setState(std::move(next));
    }
};

}  // namespace dovrel
