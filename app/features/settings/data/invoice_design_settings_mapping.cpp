/*
 * Translates the invoice design between its struct and a flat JSON object with one entry a field.
 * The two directions share the key constants, so a value written under a key is looked up under
 * the same one. A new field needs a constant, a line in toMap and a line in fromMap, read with the
 * type that toMap writes.
 */
#include "features/settings/data/invoice_design_settings_mapping.h"

#include "features/settings/data/settings_value_reader.h"

#include <nlohmann/json.hpp>

namespace dovrel {

namespace {
// These strings are the stored names: changing one leaves values saved under the old name unread.
// The invoice_ prefix keeps them apart from other records' keys, such as label_show_barcode.
constexpr const char* kShowStoreName = "invoice_show_store_name";
constexpr const char* kShowLogo = "invoice_show_logo";
constexpr const char* kShowPhone = "invoice_show_phone";
constexpr const char* kShowAddress = "invoice_show_address";
constexpr const char* kShowTaxNumber = "invoice_show_tax_number";
constexpr const char* kShowBarcode = "invoice_show_barcode";
constexpr const char* kPaperSize = "invoice_paper_size";
constexpr const char* kFontScale = "invoice_font_scale";
constexpr const char* kHeaderText = "invoice_header_text";
constexpr const char* kFooterText = "invoice_footer_text";
constexpr const char* kShowDiscount = "invoice_show_discount";
constexpr const char* kShowTax = "invoice_show_tax";
constexpr const char* kShowCashier = "invoice_show_cashier";
constexpr const char* kShowBranch = "invoice_show_branch";
}  // namespace

nlohmann::ordered_json InvoiceDesignSettingsMapping::toMap(const InvoiceDesignSettings& s) {
    // An ordered object keeps insertion order, so the order of these assignments is the order of
    // the keys.
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    map[kShowStoreName] = s.showStoreName;
    map[kShowLogo] = s.showLogo;
    map[kShowPhone] = s.showPhone;
    map[kShowAddress] = s.showAddress;
    map[kShowTaxNumber] = s.showTaxNumber;
    map[kShowBarcode] = s.showBarcode;
    // toStdString gives UTF-8, the encoding the JSON library expects, so Arabic texts survive.
    map[kPaperSize] = s.paperSize.toStdString();
    map[kFontScale] = s.fontScale;
    map[kHeaderText] = s.headerText.toStdString();
    map[kFooterText] = s.footerText.toStdString();
    map[kShowDiscount] = s.showDiscount;
    map[kShowTax] = s.showTax;
    map[kShowCashier] = s.showCashier;
    map[kShowBranch] = s.showBranch;
    return map;
}

InvoiceDesignSettings InvoiceDesignSettingsMapping::fromMap(const nlohmann::ordered_json& values,
                                                            QStringList* unreadableKeys) {
    // An untouched record supplies the fallback for each field, so a default changed in the struct
    // takes effect here without an edit.
    const InvoiceDesignSettings d;
    SettingsValueReader read(values);
    InvoiceDesignSettings s;
    s.showStoreName = read.flag(kShowStoreName, d.showStoreName);
    s.showLogo = read.flag(kShowLogo, d.showLogo);
    s.showPhone = read.flag(kShowPhone, d.showPhone);
    s.showAddress = read.flag(kShowAddress, d.showAddress);
    s.showTaxNumber = read.flag(kShowTaxNumber, d.showTaxNumber);
    s.showBarcode = read.flag(kShowBarcode, d.showBarcode);
    s.paperSize = read.text(kPaperSize, d.paperSize);
    s.fontScale = read.real(kFontScale, d.fontScale);
    s.headerText = read.text(kHeaderText, d.headerText);
    s.footerText = read.text(kFooterText, d.footerText);
    s.showDiscount = read.flag(kShowDiscount, d.showDiscount);
    s.showTax = read.flag(kShowTax, d.showTax);
    s.showCashier = read.flag(kShowCashier, d.showCashier);
    s.showBranch = read.flag(kShowBranch, d.showBranch);
    // Keys are appended, so whatever the caller's list already holds stays. A null list means the
    // caller does not want them.
    if (unreadableKeys) *unreadableKeys << read.unreadableKeys();
    return s;
}

}  // namespace dovrel
