/*
 * Maps a customer to a database row and back by column name. The type travels as its name and the
 * last transaction as ISO text, so both are parsed again on reading. Column names must match in
 * the two functions, since a renamed required column would make reading fail.
 */
#include "shared/data/customer_row_mapping.h"

namespace dovrel {

DbRow customerToRow(const Customer& customer) {
    return DbRow{
        {QStringLiteral("id"), customer.id},
        {QStringLiteral("name"), customer.name},
        {QStringLiteral("phone"), customer.phone},
        {QStringLiteral("type"), customerTypeName(customer.type)},
        {QStringLiteral("balance"), customer.balance},
        {QStringLiteral("whatsapp"), sqlOptionalText(customer.whatsapp)},
        {QStringLiteral("address"), sqlOptionalText(customer.address)},
        {QStringLiteral("notes"), sqlOptionalText(customer.notes)},
        {QStringLiteral("branch_id"), sqlOptionalText(customer.branchId)},
        {QStringLiteral("last_transaction_at"),
         customer.lastTransactionAt ? SqlValue(toIsoLocal(*customer.lastTransactionAt))
                                    : SqlValue(std::monostate{})},
        {QStringLiteral("is_active"), sqlFlag(customer.isActive)},
    };
}

// Fields are read in order and the first bad required one ends the read, so no half-filled
// customer is returned.
Customer customerFromRow(const DbRow& row) {
    Customer customer;
    customer.id = row.requiredText(QStringLiteral("id"));
    customer.name = row.requiredText(QStringLiteral("name"));
    customer.phone = row.requiredText(QStringLiteral("phone"));
    const QString typeName = row.requiredText(QStringLiteral("type"));
    const auto type = customerTypeFromName(typeName);
    // CustomerType has no member for an unknown name, so the row is refused instead of being given
    // a default type.
    if (!type) throw RowMappingError("unknown customer type " + typeName.toStdString());
    customer.type = *type;
    customer.balance = row.requiredNumber(QStringLiteral("balance"));
    customer.whatsapp = row.optionalText(QStringLiteral("whatsapp"));
    customer.address = row.optionalText(QStringLiteral("address"));
    customer.notes = row.optionalText(QStringLiteral("notes"));
    customer.branchId = row.optionalText(QStringLiteral("branch_id"));
    // Text that is not a time reads as no time.
    if (const auto last = row.optionalText(QStringLiteral("last_transaction_at"))) {
        customer.lastTransactionAt = parseIso(*last);
    }
    // A row without this flag counts as an active customer, matching the default in Customer.
    customer.isActive = row.flagOr(QStringLiteral("is_active"), true);
    return customer;
}

}  // namespace dovrel
