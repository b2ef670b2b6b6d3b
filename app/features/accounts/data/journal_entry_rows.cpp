/*
 * Turns a journal entry into its database row and back. On the way out, some fields become columns
 * and the rest goes into one JSON text; on the way in, the columns are put under JSON keys and the
 * entry is read from that single object. A key or column renamed in one direction must be renamed
 * in the other, and rows already stored still carry the old name.
 */
#include "features/accounts/data/journal_entry_rows.h"

#include "core/database/stored_json_fields.h"
#include "features/accounts/domain/document_sequence.h"

#include <nlohmann/json.hpp>

namespace dovrel {

using Json = nlohmann::ordered_json;

// Lowered with QString::toLower, so a search text must be lowered the same way to match: "X-7" and
// "Rent" give "x-7", a line break and "rent".
QString journalSearchText(const QString& number, const QString& description) {
    return number.toLower() + QLatin1Char('\n') + description.toLower();
}

DbRow journalEntryRow(const JournalEntry& entry) {
    Json lines = Json::array();
    // The sums of the lines as the journal's lines table holds them.
    double linesDebit = 0;
    double linesCredit = 0;
    for (const JournalEntryLine& line : entry.lines) {
        linesDebit += line.debit;
        linesCredit += line.credit;
        Json object = Json::object();
        object["account_id"] = toJsonText(line.accountId);
        object["account_name"] = toJsonText(line.accountName);
        object["debit"] = line.debit;
        object["credit"] = line.credit;
        object["note"] = toJsonOptionalText(line.note);
        lines.push_back(std::move(object));
    }
    // The id, number, date, branch and reference type are the row's columns, not written again.
    Json data = Json::object();
    data["description"] = toJsonText(entry.description);
    data["lines"] = std::move(lines);
    // The entry's own totals, apart from the columns of the same names, which hold the sums of the
    // lines. journalEntryFromRow gives back these.
    data["total_debit"] = entry.totalDebit;
    data["total_credit"] = entry.totalCredit;
    // The sequence is derived from the number: "X-0042" gives 42, and a number without a positive
    // whole number after its last dash gives 0.
    return DbRow{
        {QStringLiteral("id"), entry.id},
        {QStringLiteral("number"), entry.number},
        {QStringLiteral("created_at"), toIsoLocal(entry.date)},
        {QStringLiteral("branch_id"), entry.branchId},
        {QStringLiteral("type"), journalReferenceTypeName(entry.referenceType)},
        {QStringLiteral("data"), QString::fromStdString(data.dump())},
        {QStringLiteral("sequence"), static_cast<std::int64_t>(documentSequence(entry.number))},
        {QStringLiteral("search_text"), journalSearchText(entry.number, entry.description)},
        {QStringLiteral("total_debit"), linesDebit},
        {QStringLiteral("total_credit"), linesCredit},
    };
}

JournalEntry journalEntryFromRow(const DbRow& row) {
    Json data = parseStoredObject(row.requiredText(QStringLiteral("data")));
    // journalEntryRow leaves these four out of data, so without this step the required number
    // would be missing from the rows it writes.
    addColumnValues(data, row,
                    {{"number", "number"},
                     {"date", "created_at"},
                     {"branch_id", "branch_id"},
                     {"reference_type", "type"}});
    JournalEntry entry;
    entry.id = row.requiredText(QStringLiteral("id"));
    entry.number = readRequiredText(data, "number");
    entry.date = readTime(data, "date");
    entry.branchId = readTextOr(data, "branch_id", QString());
    // A missing or unknown type name reads as manual instead of making the whole row unreadable.
    entry.referenceType =
        journalReferenceTypeFromName(readTextOr(data, "reference_type", QString()))
            .value_or(JournalReferenceType::manual);
    entry.description = readTextOr(data, "description", QString());
    for (const Json& object : readArray(data, "lines")) {
        // One broken line rejects the whole entry, so no entry is returned with some of its lines
        // missing.
        if (!object.is_object()) throw StoredRowError("a line is not an object");
        JournalEntryLine line;
        line.accountId = readRequiredText(object, "account_id");
        line.accountName = readTextOr(object, "account_name", line.accountId);
        line.debit = readAmount(object, "debit");
        line.credit = readAmount(object, "credit");
        line.note = readOptionalText(object, "note");
        entry.lines.append(std::move(line));
    }
    entry.totalDebit = readAmount(data, "total_debit");
    entry.totalCredit = readAmount(data, "total_credit");
    return entry;
}

}  // namespace dovrel
