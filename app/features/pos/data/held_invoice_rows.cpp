/*
 * Turns a held cart into a database row and back. The id and time of holding get their own
 * columns, while the whole cart, products included, goes into one JSON text. Writing nests
 * productJson() inside heldInvoiceRow(); reading mirrors it with productFromJson() inside
 * heldInvoiceFromRow(), so a field added on one side must be added on the other. Reading stops
 * with an exception at the first part that breaks the form, so no half-read cart comes out.
 */
#include "features/pos/data/held_invoice_rows.h"

#include "core/database/stored_json_fields.h"
#include "shared/data/product_row_mapping.h"
#include "shared/data/stored_quantity.h"

#include <nlohmann/json.hpp>

#include <string>
#include <variant>

namespace dovrel {

using Json = nlohmann::ordered_json;

namespace {

// The product keeps the columns of the products table, so its stored form is one mapping.
Json productJson(const Product& product) {
    Json object = Json::object();
    const DbRow row = productToRow(product);
    for (const auto& [column, value] : row.columns()) {
        // Indexing creates the field as null, so a column whose value matches none of the types
        // below is still written, as null.
        Json& field = object[column.toStdString()];
        // Whole numbers and doubles stay apart in the text: 5 is written as 5 and 5.0 as 5.0, so
        // each is read back as the type it had.
        if (const auto* i = std::get_if<std::int64_t>(&value)) {
            field = *i;
        } else if (const auto* d = std::get_if<double>(&value)) {
            field = *d;
        } else if (const auto* s = std::get_if<QString>(&value)) {
            field = s->toStdString();
        }
    }
    return object;
}

// Rebuilds the column row that productToRow() gave and lets productFromRow() do the real mapping.
// A null field adds no column; a boolean, array or object is refused, because no column is written
// in that form.
Product productFromJson(const Json& object) {
    if (!object.is_object()) throw StoredRowError("product: not an object");
    DbRow row;
    for (const auto& [key, value] : object.items()) {
        const QString column = QString::fromStdString(key);
        // Must come before the is_number() test, which is true for integers as well and would turn
        // a 5 into a double.
        if (value.is_number_integer()) {
            row.append(column, value.get<std::int64_t>());
        } else if (value.is_number()) {
            row.append(column, value.get<double>());
        } else if (value.is_string()) {
            row.append(column, QString::fromStdString(value.get<std::string>()));
        } else if (!value.is_null()) {
            throw StoredRowError("product." + key + ": not a column value");
        }
    }
    return productFromRow(row);
}

}  // namespace

DbRow heldInvoiceRow(const HeldInvoice& invoice) {
    Json items = Json::array();
    for (const CartItem& item : invoice.items) {
        Json line = Json::object();
        line["product"] = productJson(item.product);
        line["quantity"] = item.quantity;
        // Kept beside the product, which carries its own price: the line's price is a separate
        // value and total() uses this one.
        line["unit_price"] = item.unitPrice;
        items.push_back(std::move(line));
    }
    Json data = Json::object();
    data["id"] = toJsonText(invoice.id);
    data["customer_label"] = toJsonText(invoice.customerLabel);
    data["order_type"] = toJsonText(orderTypeName(invoice.orderType));
    data["created_at"] = toJsonText(toIsoLocal(invoice.createdAt));
    data["items"] = std::move(items);
    return DbRow{
        {QStringLiteral("id"), invoice.id},
        {QStringLiteral("created_at"), toIsoLocal(invoice.createdAt)},
        {QStringLiteral("data"), QString::fromStdString(data.dump())},
    };
}

// The id comes from the column and not from the copy inside data, while the time of holding comes
// from data. One bad line rejects the whole cart, so a cart is not brought back with lines
// silently lost.
HeldInvoice heldInvoiceFromRow(const DbRow& row) {
    const Json data = parseStoredObject(row.requiredText(QStringLiteral("data")));
    HeldInvoice invoice;
    invoice.id = row.requiredText(QStringLiteral("id"));
    invoice.customerLabel = readRequiredText(data, "customer_label");
    const auto type = orderTypeFromName(readRequiredText(data, "order_type"));
    // An unknown name is an error here and does not fall back to the default order type.
    if (!type) throw StoredRowError("order_type: not an order type");
    invoice.orderType = *type;
    invoice.createdAt = readTime(data, "created_at");
    for (const Json& line : readArray(data, "items")) {
        if (!line.is_object()) throw StoredRowError("a line is not an object");
        const auto product = line.find("product");
        if (product == line.end()) throw StoredRowError("product: missing");
        CartItem item;
        item.product = productFromJson(*product);
        item.quantity = readQuantity(line, "quantity");
        item.unitPrice = readAmount(line, "unit_price");
        invoice.items.append(std::move(item));
    }
    return invoice;
}

}  // namespace dovrel
