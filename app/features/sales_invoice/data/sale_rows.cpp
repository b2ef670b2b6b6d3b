/*
 * Turns a sale into its database row and back. saleRow puts figures, names and dates in columns
 * and packs the lines and remaining fields into one JSON text. saleFromRow parses that text, adds
 * the column values to it under the JSON's own key names, and then reads nearly every field from
 * that one object. A key written on one side must therefore keep the same name on the other. The
 * list position travels beside the sale, in StoredSale.
 */
#include "features/sales_invoice/data/sale_rows.h"

#include "core/database/stored_json_fields.h"
#include "shared/data/stored_quantity.h"

#include <nlohmann/json.hpp>

namespace dovrel {

using Json = nlohmann::ordered_json;

namespace {

std::optional<TimePoint> readOptionalTime(const Json& object, const char* key) {
    // The text is looked for first, so a sale without a due date, stored as NULL, gives nothing
    // instead of reaching readTime.
    if (!readOptionalText(object, key)) return std::nullopt;
    return readTime(object, key);
}

// The lines at their unit prices, before any discount: what the estimated cost is taken of.
double linesGross(const Sale& s) {
    // Line discounts do not enter: three at 10 with a discount of 5 add 30 here, not 25.
    double gross = 0;
    for (const SaleItem& item : s.items) gross += item.unitPrice * item.quantity;
    return gross;
}

}  // namespace

DbRow saleRow(const Sale& s, std::int64_t position) {
    Json items = Json::array();
    for (const SaleItem& item : s.items) {
        Json line = Json::object();
        line["id"] = toJsonText(item.id);
        line["product_id"] = toJsonText(item.productId);
        line["product_name"] = toJsonText(item.productName);
        line["unit_name"] = toJsonText(item.unitName);
        line["quantity"] = item.quantity;
        line["unit_price"] = item.unitPrice;
        line["discount"] = item.discount;
        items.push_back(std::move(line));
    }
    // What the columns hold is not written again in the JSON (saleFromRow takes it from them).
    Json data = Json::object();
    data["items"] = std::move(items);
    data["note"] = toJsonText(s.note);
    data["payment_method_id"] = toJsonText(s.paymentMethodId);
    data["is_paid_amount_manual"] = s.isPaidAmountManual;
    data["shift_id"] = toJsonOptionalText(s.shiftId);
    data["cashier_user_id"] = toJsonOptionalText(s.cashierUserId);
    data["cashier_name"] = toJsonOptionalText(s.cashierName);
    // The invoice number lies in the column named number, which saleFromRow maps back to
    // invoice_number. lines_gross is derived from the lines and is not read back, so it has to be
    // worked out anew whenever the row is written.
    return DbRow{
        {QStringLiteral("id"), s.id},
        {QStringLiteral("number"), s.invoiceNumber},
        {QStringLiteral("created_at"), toIsoLocal(s.createdAt)},
        {QStringLiteral("branch_id"), s.branchId},
        {QStringLiteral("customer_id"), sqlOptionalText(s.customerId)},
        {QStringLiteral("type"), saleTypeName(s.type)},
        {QStringLiteral("is_draft"), sqlFlag(s.isDraft)},
        {QStringLiteral("position"), position},
        {QStringLiteral("subtotal"), s.subtotal},
        {QStringLiteral("discount"), s.discount},
        {QStringLiteral("tax"), s.tax},
        {QStringLiteral("total"), s.total},
        {QStringLiteral("paid_amount"), s.paidAmount},
        {QStringLiteral("lines_gross"), linesGross(s)},
        {QStringLiteral("due_date"),
         s.dueDate ? SqlValue(toIsoLocal(*s.dueDate)) : SqlValue(std::monostate{})},
        {QStringLiteral("customer_name"), s.customerName},
        {QStringLiteral("payment_method_name"), s.paymentMethodName},
        {QStringLiteral("data"), QString::fromStdString(data.dump())},
    };
}

StoredSale saleFromRow(const DbRow& row) {
    Json data = parseStoredObject(row.requiredText(QStringLiteral("data")));
    // Each pair names the JSON key first and the column that fills it second; only the invoice
    // number differs between the two. id and is_draft are not in the list because they are taken
    // straight from the row below.
    addColumnValues(data, row,
                    {{"invoice_number", "number"},
                     {"created_at", "created_at"},
                     {"customer_id", "customer_id"},
                     {"customer_name", "customer_name"},
                     {"branch_id", "branch_id"},
                     {"type", "type"},
                     {"subtotal", "subtotal"},
                     {"discount", "discount"},
                     {"tax", "tax"},
                     {"total", "total"},
                     {"payment_method_name", "payment_method_name"},
                     {"paid_amount", "paid_amount"},
                     {"due_date", "due_date"},
                     {"position", "position"}});
    // s refers into stored, so filling it fills the result that is returned.
    StoredSale stored;
    Sale& s = stored.sale;
    s.id = row.requiredText(QStringLiteral("id"));
    s.invoiceNumber = readRequiredText(data, "invoice_number");
    s.createdAt = readTime(data, "created_at");
    s.customerId = readOptionalText(data, "customer_id");
    s.customerName = readTextOr(data, "customer_name", QString());
    s.branchId = readRequiredText(data, "branch_id");
    s.type = saleTypeFromName(readRequiredText(data, "type"));
    for (const Json& object : readArray(data, "items")) {
        // One bad line gives up the whole row, not just the line; otherwise the sale would come
        // back with fewer lines than its stored figures were worked out from.
        if (!object.is_object()) throw StoredRowError("a line is not an object");
        SaleItem item;
        item.id = readRequiredText(object, "id");
        item.productId = readRequiredText(object, "product_id");
        item.productName = readTextOr(object, "product_name", QString());
        item.unitName = readTextOr(object, "unit_name", QString());
        item.quantity = readQuantity(object, "quantity");
        item.unitPrice = readAmount(object, "unit_price");
        item.discount = readAmountOr(object, "discount", 0);
        s.items.append(std::move(item));
    }
    // Figures come back as stored and are not recalculated. Subtotal, total and paid amount have
    // to be there, while a missing discount or tax reads as 0.
    s.subtotal = readAmount(data, "subtotal");
    s.discount = readAmountOr(data, "discount", 0);
    s.tax = readAmountOr(data, "tax", 0);
    s.total = readAmount(data, "total");
    s.note = readTextOr(data, "note", QString());
    s.paymentMethodId = readRequiredText(data, "payment_method_id");
    s.paymentMethodName = readTextOr(data, "payment_method_name", QString());
    s.paidAmount = readAmount(data, "paid_amount");
    s.isPaidAmountManual = readFlagOr(data, "is_paid_amount_manual", false);
    s.isDraft = row.requiredFlag(QStringLiteral("is_draft"));
    s.shiftId = readOptionalText(data, "shift_id");
    s.cashierUserId = readOptionalText(data, "cashier_user_id");
    s.cashierName = readOptionalText(data, "cashier_name");
    s.dueDate = readOptionalTime(data, "due_date");
    // Read like an amount and cast back to a whole number; a row without a position gets 0.
    stored.position = static_cast<std::int64_t>(readAmountOr(data, "position", 0));
    return stored;
}

}  // namespace dovrel
