/*
 * Converts a work shift to the JSON map kept in the store and the audit log, and back again.
 * Writing is exact and puts in every key, with null for absent optionals. Reading goes through
 * LenientJson and replaces what is missing or unusable with a default, so that one bad field does
 * not lose the whole shift.
 */
#include "features/work_sessions/data/work_shift_json.h"

#include "core/utils/lenient_json.h"

#include <nlohmann/json.hpp>

namespace dovrel {

using Json = nlohmann::ordered_json;

namespace {

// toStdString() gives UTF-8, which the JSON library expects of its strings, so Arabic names and
// notes survive.
Json text(const QString& value) { return value.toStdString(); }

Json optionalTime(const std::optional<TimePoint>& t) {
    return t ? text(toIsoLocal(*t)) : Json(nullptr);
}

}  // namespace

Json workShiftToJson(const WorkShift& s) {
    // An ordered map keeps insertion order, so the order of the assignments below is the order of
    // the stored keys.
    Json map = Json::object();
    map["id"] = text(s.id);
    map["shift_number"] = text(s.shiftNumber);
    map["user_id"] = text(s.userId);
    map["user_name"] = text(s.userName);
    map["branch_id"] = text(s.branchId);
    map["opened_at"] = text(toIsoLocal(s.openedAt));
    map["opening_balance"] = s.openingBalance;
    map["status"] = text(workShiftStatusName(s.status));
    map["closed_at"] = optionalTime(s.closedAt);
    map["expected_closing_balance"] = s.expectedClosingBalance;
    // Null says the cash was not counted; a counted 0 is written as 0.
    map["actual_closing_balance"] =
        s.actualClosingBalance ? Json(*s.actualClosingBalance) : Json(nullptr);
    map["difference"] = s.difference;
    map["total_sales"] = s.totalSales;
    map["cash_sales"] = s.cashSales;
    map["credit_sales"] = s.creditSales;
    map["receipts_total"] = s.receiptsTotal;
    map["payments_total"] = s.paymentsTotal;
    map["transactions_count"] = s.transactionsCount;
    map["notes"] = s.notes ? text(*s.notes) : Json(nullptr);
    return map;
}

std::optional<WorkShift> workShiftFromJson(const Json& map, TimePoint readTime) {
    if (!map.is_object()) return std::nullopt;
    const auto textOf = [&](const char* key) {
        return LenientJson::text(map, key).value_or(QString());
    };
    // A missing text and one that does not parse both come back as none, leaving each caller to
    // pick its own fallback.
    const auto timeOf = [&](const char* key) -> std::optional<TimePoint> {
        const auto stored = LenientJson::text(map, key);
        return stored ? parseIso(*stored) : std::nullopt;
    };
    WorkShift s;
    s.id = textOf("id");
    s.shiftNumber = textOf("shift_number");
    s.userId = textOf("user_id");
    s.userName = textOf("user_name");
    s.branchId = LenientJson::text(map, "branch_id").value_or(QStringLiteral("branch-main"));
    // The fallback is not stable: a row without a usable opening time shows a different one at
    // each read.
    s.openedAt = timeOf("opened_at").value_or(readTime);
    s.openingBalance = LenientJson::real(map, "opening_balance");
    // Falling back to closed keeps a row with an unknown status from being taken for the open
    // shift.
    s.status = workShiftStatusFromName(textOf("status")).value_or(WorkShiftStatus::closed);
    s.closedAt = timeOf("closed_at");
    s.expectedClosingBalance = LenientJson::real(map, "expected_closing_balance");
    // The text lookup only tests for presence. Without it a missing balance would become 0 and
    // look like an empty drawer that had been counted.
    if (LenientJson::text(map, "actual_closing_balance")) {
        s.actualClosingBalance = LenientJson::real(map, "actual_closing_balance");
    }
    s.difference = LenientJson::real(map, "difference");
    s.totalSales = LenientJson::real(map, "total_sales");
    s.cashSales = LenientJson::real(map, "cash_sales");
    s.creditSales = LenientJson::real(map, "credit_sales");
    s.receiptsTotal = LenientJson::real(map, "receipts_total");
    s.paymentsTotal = LenientJson::real(map, "payments_total");
    s.transactionsCount = LenientJson::whole(map, "transactions_count");
    s.notes = LenientJson::text(map, "notes");
    return s;
}

}  // namespace dovrel
