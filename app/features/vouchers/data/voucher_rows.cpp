/*
 * Converts between a Voucher and its row in the vouchers table. The JSON in data holds the whole
 * voucher and is what voucherFromRow reads back, apart from the id; the other columns repeat
 * values so that SQL can filter, search and sum without parsing JSON. A field added to one
 * direction therefore has to be added to the other.
 */
#include "features/vouchers/data/voucher_rows.h"

#include "core/database/stored_json_fields.h"

#include <nlohmann/json.hpp>

namespace dovrel {

using Json = nlohmann::ordered_json;

// The key names must match those in voucherFromRow, and columns and JSON must come from the same
// voucher, or the list would filter on values that differ from those it shows.
DbRow voucherRow(const Voucher& v) {
    Json lines = Json::array();
    for (const VoucherLine& line : v.lines) {
        Json object = Json::object();
        object["account_id"] = toJsonText(line.accountId);
        object["account_name"] = toJsonText(line.accountName);
        object["amount"] = line.amount;
        object["direction"] = toJsonText(voucherLineDirectionName(line.direction));
        object["note"] = toJsonOptionalText(line.note);
        lines.push_back(std::move(object));
    }
    Json data = Json::object();
    data["id"] = toJsonText(v.id);
    data["number"] = toJsonText(v.number);
    data["type"] = toJsonText(voucherTypeName(v.type));
    data["date"] = toJsonText(toIsoLocal(v.date));
    data["branch_id"] = toJsonText(v.branchId);
    data["description"] = toJsonText(v.description);
    data["lines"] = std::move(lines);
    data["total_amount"] = v.totalAmount;
    data["party_name"] = toJsonOptionalText(v.partyName);
    data["notes"] = toJsonOptionalText(v.notes);
    // created_at takes the voucher's own date, the one the list's day filters compare; notes go
    // into the JSON alone.
    return DbRow{
        {QStringLiteral("id"), v.id},
        {QStringLiteral("number"), v.number},
        {QStringLiteral("created_at"), toIsoLocal(v.date)},
        {QStringLiteral("branch_id"), v.branchId},
        {QStringLiteral("type"), voucherTypeName(v.type)},
        {QStringLiteral("total_amount"), v.totalAmount},
        {QStringLiteral("description"), v.description},
        {QStringLiteral("party_name"), sqlOptionalText(v.partyName)},
        {QStringLiteral("data"), QString::fromStdString(data.dump())},
    };
}

Voucher voucherFromRow(const DbRow& row) {
    const Json data = parseStoredObject(row.requiredText(QStringLiteral("data")));
    Voucher v;
    // The column wins over the id inside the JSON, so the voucher carries the id it is looked up
    // by.
    v.id = row.requiredText(QStringLiteral("id"));
    v.number = readRequiredText(data, "number");
    const auto type = voucherTypeFromName(readRequiredText(data, "type"));
    if (!type) throw StoredRowError("type: not a voucher type");
    v.type = *type;
    v.date = readTime(data, "date");
    // A missing branch or description becomes empty text, so such a row still loads.
    v.branchId = readTextOr(data, "branch_id", QString());
    v.description = readTextOr(data, "description", QString());
    for (const Json& object : readArray(data, "lines")) {
        if (!object.is_object()) throw StoredRowError("a line is not an object");
        VoucherLine line;
        line.accountId = readRequiredText(object, "account_id");
        // Without a stored name the account id stands in, so the line still shows which account it
        // is on.
        line.accountName = readTextOr(object, "account_name", line.accountId);
        line.amount = readAmount(object, "amount");
        const auto direction = voucherLineDirectionFromName(readRequiredText(object, "direction"));
        // An unknown direction rejects the whole voucher, since a guessed one could swap debit and
        // credit.
        if (!direction) throw StoredRowError("direction: not debit or credit");
        line.direction = *direction;
        line.note = readOptionalText(object, "note");
        v.lines.append(std::move(line));
    }
    v.totalAmount = readAmount(data, "total_amount");
    v.partyName = readOptionalText(data, "party_name");
    v.notes = readOptionalText(data, "notes");
    return v;
}

}  // namespace dovrel
