/*
 * Translates the label design between its struct and a flat JSON object with one entry a field.
 * toMap decides which keys exist and in what order, and fromMap looks up the same constants in the
 * stored values. Both must change together when a field is added.
 */
#include "features/settings/data/label_design_settings_mapping.h"

#include "features/settings/data/settings_value_reader.h"

#include <nlohmann/json.hpp>

namespace dovrel {

namespace {
// Stored names, so renaming one cuts off the values already saved under it. The label_ prefix
// separates them from the invoice keys that share a field name, such as the font scale.
constexpr const char* kLabelSize = "label_size";
constexpr const char* kColumns = "label_columns";
constexpr const char* kRows = "label_rows";
constexpr const char* kShowProductName = "label_show_product_name";
constexpr const char* kShowPrice = "label_show_price";
constexpr const char* kShowBarcode = "label_show_barcode";
constexpr const char* kShowCategory = "label_show_category";
constexpr const char* kFontScale = "label_font_scale";
constexpr const char* kBarcodeScale = "label_barcode_scale";
constexpr const char* kMargin = "label_margin";
constexpr const char* kPadding = "label_padding";
}  // namespace

nlohmann::ordered_json LabelDesignSettingsMapping::toMap(const LabelDesignSettings& s) {
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    map[kLabelSize] = s.labelSize.toStdString();
    // Columns and rows are whole numbers, while the scales, margin and padding are reals; fromMap
    // reads each with the matching reader call.
    map[kColumns] = s.columns;
    map[kRows] = s.rows;
    map[kShowProductName] = s.showProductName;
    map[kShowPrice] = s.showPrice;
    map[kShowBarcode] = s.showBarcode;
    map[kShowCategory] = s.showCategory;
    map[kFontScale] = s.fontScale;
    map[kBarcodeScale] = s.barcodeScale;
    map[kMargin] = s.margin;
    map[kPadding] = s.padding;
    return map;
}

LabelDesignSettings LabelDesignSettingsMapping::fromMap(const nlohmann::ordered_json& values,
                                                        QStringList* unreadableKeys) {
    // Source of the fallbacks: if the stored column count cannot be read, s.columns gets d.columns
    // and the other fields still load.
    const LabelDesignSettings d;
    SettingsValueReader read(values);
    LabelDesignSettings s;
    s.labelSize = read.text(kLabelSize, d.labelSize);
    s.columns = read.whole(kColumns, d.columns);
    s.rows = read.whole(kRows, d.rows);
    s.showProductName = read.flag(kShowProductName, d.showProductName);
    s.showPrice = read.flag(kShowPrice, d.showPrice);
    s.showBarcode = read.flag(kShowBarcode, d.showBarcode);
    s.showCategory = read.flag(kShowCategory, d.showCategory);
    s.fontScale = read.real(kFontScale, d.fontScale);
    s.barcodeScale = read.real(kBarcodeScale, d.barcodeScale);
    s.margin = read.real(kMargin, d.margin);
    s.padding = read.real(kPadding, d.padding);
    // Reported after the last read, because the reader collects the keys as the fields are read.
    if (unreadableKeys) *unreadableKeys << read.unreadableKeys();
    return s;
}

}  // namespace dovrel
