/*
 * Turns a snapshot of the store's data into the backup document, the document into text, and a
 * moment into a file name. build calls one mapping function per kind of record, and these share
 * small helpers that fix how text, missing values, times and amounts are written. The JSON type
 * keeps insertion order, so the order of the assignments is the order of the keys in the file.
 * Nothing here reads controllers or touches the disk.
 */
#include "features/maintenance/data/backup_document.h"

#include "shared/models/customer_type.h"

namespace dovrel {

namespace {

using Json = nlohmann::ordered_json;

// toStdString gives UTF-8, the encoding the JSON library expects when the document is written.
Json text(const QString& value) { return value.toStdString(); }

// A missing value becomes null and its key stays, so records of one kind have the same keys. A
// present but empty text is written as "", not null.
Json optionalText(const std::optional<QString>& value) {
    return value ? text(*value) : Json(nullptr);
}

Json optionalTime(const std::optional<TimePoint>& value) {
    return value ? text(toIsoLocal(*value)) : Json(nullptr);
}

Json textList(const QStringList& values) {
    // Starts as an array, because a default JSON value is null: an empty list must be written as
    // [].
    Json list = Json::array();
    for (const QString& value : values) list.push_back(text(value));
    return list;
}

// A real number always carries its fraction when written.
Json real(double value) { return Json(static_cast<double>(value)); }

// The keys are part of the file format, so renaming a field in the settings must not change them.
Json printersObject(const PrinterSettings& p) {
    Json o = Json::object();
    o["main_printer_name"] = text(p.mainPrinterName);
    o["main_printer_url"] = text(p.mainPrinterUrl);
    o["kitchen_printer_name"] = text(p.kitchenPrinterName);
    o["kitchen_printer_url"] = text(p.kitchenPrinterUrl);
    o["label_printer_name"] = text(p.labelPrinterName);
    o["label_printer_url"] = text(p.labelPrinterUrl);
    o["paper_size"] = text(p.paperSize);
    o["auto_print"] = p.autoPrint;
    o["kitchen_print"] = p.kitchenPrint;
    o["receipt_header"] = text(p.receiptHeader);
    o["receipt_footer"] = text(p.receiptFooter);
    return o;
}

Json branchObject(const Branch& b) {
    Json o = Json::object();
    o["id"] = text(b.id);
    o["name"] = text(b.name);
    o["code"] = optionalText(b.code);
    o["phone"] = optionalText(b.phone);
    o["address"] = optionalText(b.address);
    o["manager_name"] = optionalText(b.managerName);
    o["notes"] = optionalText(b.notes);
    o["is_active"] = b.isActive;
    o["is_primary"] = b.isPrimary;
    return o;
}

Json productObject(const Product& p) {
    Json o = Json::object();
    o["id"] = text(p.id);
    o["sku"] = text(p.sku);
    o["barcode"] = text(p.barcode);
    o["name_ar"] = text(p.nameAr);
    o["name_en"] = text(p.nameEn);
    o["category_id"] = text(p.categoryId);
    o["unit_name_ar"] = text(p.unitNameAr);
    o["unit_name_en"] = text(p.unitNameEn);
    // Amounts go through real, so a price of 5 is written as 5.0. The stock figures below keep the
    // number type of their fields.
    o["price"] = real(p.price);
    o["cost"] = real(p.cost);
    o["stock"] = p.stock;
    o["min_stock"] = p.minStock;
    // Only the path is written; the picture itself is not in the backup.
    o["image_path"] = optionalText(p.imagePath);
    o["notes"] = optionalText(p.notes);
    o["is_active"] = p.isActive;
    o["is_new"] = p.isNew;
    return o;
}

Json categoryObject(const ProductCategory& c) {
    Json o = Json::object();
    o["id"] = text(c.id);
    o["name_ar"] = text(c.nameAr);
    o["name_en"] = text(c.nameEn);
    return o;
}

Json customerObject(const Customer& c) {
    Json o = Json::object();
    o["id"] = text(c.id);
    o["name"] = text(c.name);
    o["phone"] = text(c.phone);
    // Written as a name rather than the number of the enum value, so the file does not depend on
    // the order of the enum.
    o["type"] = text(customerTypeName(c.type));
    o["balance"] = real(c.balance);
    o["whatsapp"] = optionalText(c.whatsapp);
    o["address"] = optionalText(c.address);
    o["notes"] = optionalText(c.notes);
    o["branch_id"] = optionalText(c.branchId);
    o["last_transaction_at"] = optionalTime(c.lastTransactionAt);
    o["is_active"] = c.isActive;
    return o;
}

Json roleObject(const UserRole& r) {
    Json o = Json::object();
    o["id"] = text(r.id);
    o["name"] = text(r.name);
    o["description"] = text(r.description);
    o["permissions"] = textList(r.permissions);
    o["is_system"] = r.isSystem;
    return o;
}

// The password is left out on purpose.
Json userObject(const SystemUser& u) {
    Json o = Json::object();
    o["id"] = text(u.id);
    o["name"] = text(u.name);
    o["username"] = text(u.username);
    // Only the id of the role is written here; its name and permissions are written by roleObject.
    o["role_id"] = text(u.roleId);
    o["branch_id"] = text(u.branchId);
    o["salary_monthly"] = real(u.salaryMonthly);
    o["working_days"] = u.workingDays;
    o["is_active"] = u.isActive;
    o["phone"] = optionalText(u.phone);
    o["email"] = optionalText(u.email);
    o["notes"] = optionalText(u.notes);
    o["last_login_at"] = optionalTime(u.lastLoginAt);
    // The user's own list, kept apart from the permissions of the role.
    o["permission_overrides"] = textList(u.permissionOverrides);
    return o;
}

// Shared by the lists of records. The order of the source list is kept, and an empty list gives
// [].
template <typename T, typename Map>
Json arrayOf(const QList<T>& items, Map map) {
    Json list = Json::array();
    for (const T& item : items) list.push_back(map(item));
    return list;
}

}  // namespace

// The time is passed in, not read from the clock, so the same sources and time give the same
// document.
Json BackupDocument::build(const BackupSources& s, TimePoint generatedAt) {
    Json meta = Json::object();
    meta["generated_at"] = text(toIsoLocal(generatedAt));
    meta["app"] = "Dovrel Pos";
    meta["format"] = text(format);

    Json syncState = Json::object();
    // The sync values are already text in the sources, so they pass through unchanged, or as null
    // when unset.
    syncState["cursor"] = optionalText(s.syncCursor);
    syncState["last_sync_at"] = optionalText(s.lastSyncAt);
    syncState["last_sync_error"] = optionalText(s.lastSyncError);

    Json document = Json::object();
    document["meta"] = std::move(meta);
    // The five settings records are copied as they come, with no mapping here. One that was never
    // filled in is an empty object and is written as {}.
    document["store_settings"] = s.storeSettings;
    document["invoice_settings"] = s.invoiceSettings;
    document["label_settings"] = s.labelSettings;
    document["system_preferences"] = s.systemPreferences;
    document["operational_settings"] = s.operationalSettings;
    document["printer_settings"] = printersObject(s.printers);
    document["branches"] = arrayOf(s.branches, branchObject);
    document["products"] = arrayOf(s.products, productObject);
    document["categories"] = arrayOf(s.categories, categoryObject);
    document["customers"] = arrayOf(s.customers, customerObject);
    document["roles"] = arrayOf(s.roles, roleObject);
    document["users"] = arrayOf(s.users, userObject);
    document["sync_state"] = std::move(syncState);
    return document;
}

// Copies the finished text once more, so a big store's document is briefly in memory twice;
// encodeText avoids that.
QByteArray BackupDocument::encode(const Json& document) {
    return QByteArray::fromStdString(encodeText(document));
}

std::string BackupDocument::encodeText(const Json& document) {
    return document.dump(2, ' ', false, Json::error_handler_t::strict);
}

QString BackupDocument::fileName(TimePoint requestedAt) {
    // Precise to the second: a request at 14:07:09 ends in _140709.json, and a second one within
    // that second gets the same name.
    return QStringLiteral("dovrel_backup_") +
           formatFixed(requestedAt, QStringLiteral("yyyyMMdd_HHmmss")) + QStringLiteral(".json");
}

}  // namespace dovrel
