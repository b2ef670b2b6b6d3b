/*
 * Maps the store's details to a flat JSON object and back, using one set of key constants for both
 * directions. Writing produces an object with just this record's keys; reading picks those keys
 * out of a larger map and ignores the rest. The currency code is normalized both ways, so a code
 * stored in another form is corrected on reading.
 */
#include "features/settings/data/store_settings_mapping.h"

#include "core/utils/currency_catalog.h"
#include "features/settings/data/settings_value_reader.h"

#include <nlohmann/json.hpp>

namespace dovrel {

namespace {
// These are the stored names: changing one makes values saved under the old key read as absent.
constexpr const char* kName = "store_name";
constexpr const char* kLogoPath = "store_logo_path";
constexpr const char* kPhone = "store_phone";
constexpr const char* kAltPhone = "store_alt_phone";
constexpr const char* kAddress = "store_address";
constexpr const char* kEmail = "store_email";
constexpr const char* kCurrency = "store_currency";
constexpr const char* kTaxNumber = "store_tax_number";
constexpr const char* kFooterNote = "store_footer_note";
constexpr const char* kInvoiceMessage = "store_invoice_message";
}  // namespace

nlohmann::ordered_json StoreSettingsMapping::toMap(const StoreSettings& s) {
    // ordered_json keeps insertion order, so the order of the assignments below is the order of
    // the keys.
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    map[kName] = s.storeName.toStdString();
    map[kLogoPath] = s.logoPath.toStdString();
    map[kPhone] = s.phone.toStdString();
    map[kAltPhone] = s.altPhone.toStdString();
    map[kAddress] = s.address.toStdString();
    map[kEmail] = s.email.toStdString();
    map[kCurrency] = CurrencyCatalog::normalizeCode(s.currency).toStdString();
    map[kTaxNumber] = s.taxNumber.toStdString();
    map[kFooterNote] = s.footerNote.toStdString();
    map[kInvoiceMessage] = s.invoiceMessage.toStdString();
    return map;
}

StoreSettings StoreSettingsMapping::fromMap(const nlohmann::ordered_json& values,
                                            QStringList* unreadableKeys) {
    const StoreSettings d;
    SettingsValueReader read(values);
    StoreSettings s;
    s.storeName = read.text(kName, d.storeName);
    s.logoPath = read.text(kLogoPath, d.logoPath);
    s.phone = read.text(kPhone, d.phone);
    s.altPhone = read.text(kAltPhone, d.altPhone);
    s.address = read.text(kAddress, d.address);
    s.email = read.text(kEmail, d.email);
    // Normalization runs after the fallback is chosen, so the default currency passes through it
    // too.
    s.currency = CurrencyCatalog::normalizeCode(read.text(kCurrency, d.currency));
    s.taxNumber = read.text(kTaxNumber, d.taxNumber);
    s.footerNote = read.text(kFooterNote, d.footerNote);
    s.invoiceMessage = read.text(kInvoiceMessage, d.invoiceMessage);
    // All fields here are read as text, which accepts any type, so this record adds no keys to the
    // list.
    if (unreadableKeys) *unreadableKeys << read.unreadableKeys();
    return s;
}

}  // namespace dovrel
