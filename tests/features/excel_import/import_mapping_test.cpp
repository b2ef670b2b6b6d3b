/*
 * Checks how a sheet's texts become import rows, with no store or window involved.
 * buildAutoMappings links field keys to header texts, by alias first and by column position
 * otherwise. buildPreviewRows then reads raw cells through those links into typed rows that carry
 * their own error messages. The preview helper chains the two steps, so the cells in its cases
 * follow the order of kHeaders. The link is the header's text and not a column number, which
 * decides what happens with repeated headers.
 */
#include "features/excel_import/domain/excel_import_field_config.h"
#include "features/excel_import/domain/import_mapping.h"

#include <gtest/gtest.h>

namespace dovrel::test {
namespace {

using namespace Qt::Literals::StringLiterals;
namespace Keys = ImportFieldKeys;

// Reads one link: the header text the field is tied to, or nullopt when it is tied to none.
std::optional<QString> mapped(const FieldMappings& m, const QString& key) { return m.value(key); }

TEST(ImportMapping, HeadersMatchAliasesAfterNormalising) {
    const QStringList headers{u"Product_Name"_s, u"purchase_price"_s, u"Sale-Price"_s, u"QTY"_s,
                              u"Active  For  Sale"_s, u"Name-"_s, u" BARCODE "_s, u"الفئة"_s};
    // The headers keep their own spelling in the mapping; only the comparison uses the normalised
    // form. So "Sale-Price" is matched as "sale price" but stored as written.
    const FieldMappings m = ImportMapping::buildAutoMappings(headers);
    EXPECT_EQ(mapped(m, Keys::purchasePrice), u"purchase_price"_s);
    EXPECT_EQ(mapped(m, Keys::salePrice), u"Sale-Price"_s);
    EXPECT_EQ(mapped(m, Keys::quantity), u"QTY"_s);
    EXPECT_EQ(mapped(m, Keys::active), u"Active  For  Sale"_s);
    EXPECT_EQ(mapped(m, Keys::barcode), u" BARCODE "_s);
    EXPECT_EQ(mapped(m, Keys::category), u"الفئة"_s);
    // Neither "product name" nor "name " is an alias: the name falls back to column A.
    EXPECT_EQ(mapped(m, Keys::name), u"Product_Name"_s);
    // Case, outer blanks and repeated separators all disappear: two underscores and two hyphens
    // each end up as one space.
    EXPECT_EQ(ImportMapping::normalizeText(u"  Active__for--SALE "_s), u"active for sale"_s);
}

TEST(ImportMapping, UnrecognisedSheetsAreReadByPosition) {
    // Eight unknown headers are taken in the field order of kHeaders: column A is the name, C the
    // purchase price, H the active flag.
    FieldMappings m = ImportMapping::buildAutoMappings(
        {u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s, u"f"_s, u"g"_s, u"h"_s});
    EXPECT_EQ(mapped(m, Keys::name), u"a"_s);
    EXPECT_EQ(mapped(m, Keys::active), u"h"_s);
    m = ImportMapping::buildAutoMappings({u"a"_s, u"b"_s, u"c"_s});
    EXPECT_EQ(mapped(m, Keys::purchasePrice), u"c"_s);
    // A field whose fallback column lies past the last header stays without a link; with three
    // headers that is the case from the sale price on.
    for (const QString& key : {Keys::salePrice, Keys::barcode, Keys::unit, Keys::quantity, Keys::active}) {
        EXPECT_EQ(mapped(m, key), std::nullopt) << key.toStdString();
    }
    // The name takes B by its alias; the category falls back to B as well.
    m = ImportMapping::buildAutoMappings({u"barcode"_s, u"name"_s});
    EXPECT_EQ(mapped(m, Keys::name), u"name"_s);
    EXPECT_EQ(mapped(m, Keys::category), u"name"_s);
    EXPECT_EQ(mapped(m, Keys::barcode), u"barcode"_s);
}

// The order counts twice: the rows below list their cells in it, and it is also the positional
// fallback order.
const QStringList kHeaders{u"name"_s, u"category"_s, u"cost"_s, u"price"_s, u"barcode"_s,
                           u"unit"_s, u"qty"_s, u"active"_s};

QList<ImportPreviewRow> preview(const QList<QStringList>& rows,
                                const QStringList& headers = kHeaders) {
    return ImportMapping::buildPreviewRows(headers, rows,
                                           ImportMapping::buildAutoMappings(headers));
}

TEST(ImportPreview, NumbersFlagsAndBarcodesAreReadAsTheImportTakesThem) {
    // Commas group digits in numbers but separate codes in the barcode cell: "1,250" is 1250,
    // while ", 111,222" skips its empty first part and gives 111. Quantities are rounded before
    // they are judged, so 12.5 becomes 13 and -0.4 becomes 0 with no error, but -1 is kept and
    // reported. Text, NaN and Infinity read as 0; that is an error for the sale price, which must
    // be above zero, and none for the quantity.
    const struct {
        QStringList row;
        double salePrice;
        qint64 quantity;
        bool active;
        QString primary;
        QStringList errors;
    } cases[] = {
        {{u"Tea"_s, u"Drinks"_s, u""_s, u"1,250"_s, u", 111,222"_s, u""_s, u"12.5"_s, u"YES"_s},
         1250, 13, true, u"111"_s, {}},
        {{u"Tea"_s, u"Drinks"_s, u""_s, u"10"_s, u"9"_s, u""_s, u"-0.4"_s, u"فعال"_s}, 10, 0, true,
         u"9"_s, {}},
        {{u"Tea"_s, u"Drinks"_s, u""_s, u"10"_s, u"9"_s, u""_s, u"lots"_s, u"0"_s}, 10, 0, false,
         u"9"_s, {}},
        {{u"Tea"_s, u"Drinks"_s, u""_s, u"10"_s, u" , ,"_s, u""_s, u"-1"_s, u"نعم"_s}, 10, -1, true,
         u""_s, {u"الباركود مطلوب"_s, u"الكمية لا يمكن أن تكون سالبة"_s}},
        {{u""_s, u"Drinks"_s, u""_s, u"0"_s, u"9"_s, u""_s, u""_s, u""_s}, 0, 0, false, u"9"_s,
         {u"الاسم مطلوب"_s, u"سعر البيع يجب أن يكون أكبر من صفر"_s}},
        {{u"Tea"_s, u""_s, u""_s, u"NaN"_s, u"9"_s, u""_s, u"Infinity"_s, u""_s}, 0, 0, false,
         u"9"_s, {u"التصنيف مطلوب"_s, u"سعر البيع يجب أن يكون أكبر من صفر"_s}},
        // A stock past 32 bits, to the unit (a real would drop the last 1 of 2^53 + 1); past 64
        // bits it reads as nothing.
        {{u"Tea"_s, u"Drinks"_s, u""_s, u"10"_s, u"9"_s, u""_s, u"9,007,199,254,740,993"_s, u""_s},
         10, 9007199254740993, false, u"9"_s, {}},
        {{u"Tea"_s, u"Drinks"_s, u""_s, u"10"_s, u"9"_s, u""_s, u"1e19"_s, u""_s}, 10, 0, false,
         u"9"_s, {}},
    };
    for (const auto& c : cases) {
        const QList<ImportPreviewRow> rows = preview({c.row});
        ASSERT_EQ(rows.size(), 1);
        const ImportPreviewRow& r = rows[0];
        const std::string at = c.row.join(u'|').toStdString();
        EXPECT_EQ(r.salePrice, c.salePrice) << at;
        EXPECT_EQ(r.quantity, c.quantity) << at;
        EXPECT_EQ(r.active, c.active) << at;
        EXPECT_EQ(r.primaryBarcode(), c.primary) << at;
        // The lists are compared in order as well as content: the messages come in field order,
        // name and category before barcode and price.
        EXPECT_EQ(r.errors, c.errors) << at;
    }
}

// Scanners look codes up in Latin digits: a code typed in Arabic-Indic or Persian digits is
// stored in Latin ones, so the row updates the product that has that code.
TEST(ImportPreview, BarcodesInAnyDigitsAreTakenInLatinDigits) {
    // barcode is the whole trimmed cell with its digits converted, primary its first code. The
    // text is never read as a number, so "٠٠٦٢" keeps its zeros as "0062".
    const struct {
        QString cell;
        QString barcode;
        QString primary;
    } cases[] = {
        {u"٦٢٠١٢٣"_s, u"620123"_s, u"620123"_s},
        {u"۶۲۰۱۲۳"_s, u"620123"_s, u"620123"_s},
        {u" ٦٢p3 "_s, u"62p3"_s, u"62p3"_s},
        {u"٠٠٦٢, ٧٧٧"_s, u"0062, 777"_s, u"0062"_s},
        {u"ABC-٠١"_s, u"ABC-01"_s, u"ABC-01"_s},
        {u"6201"_s, u"6201"_s, u"6201"_s},
    };
    for (const auto& c : cases) {
        const QList<ImportPreviewRow> rows = preview(
            {{u"Tea"_s, u"Drinks"_s, u"٥"_s, u"١٠"_s, c.cell, u""_s, u"٣"_s, u""_s}});
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].barcode, c.barcode) << c.cell.toStdString();
        EXPECT_EQ(rows[0].primaryBarcode(), c.primary) << c.cell.toStdString();
        EXPECT_TRUE(rows[0].isValid()) << c.cell.toStdString();
        // Numbers in the same digits were already read as numbers.
        EXPECT_EQ(std::tuple(rows[0].purchasePrice, rows[0].salePrice, rows[0].quantity),
                  std::tuple(5.0, 10.0, 3));
    }
}

TEST(ImportPreview, BlankRowsAreSkippedButCountedInTheRowNumbers) {
    const QStringList valid{u"Tea"_s, u"Drinks"_s, u"1"_s, u"2"_s, u"3"_s, u""_s, u""_s, u""_s};
    // The header is sheet row 1, so the first data row is 2. The third data row holds only spaces
    // and is dropped, yet it still uses up number 4, which makes the last one 5.
    const QList<ImportPreviewRow> rows = preview({valid, valid, QStringList(8, u"  "_s), valid});
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].rowNumber, 2);
    EXPECT_EQ(rows[1].rowNumber, 3);
    EXPECT_EQ(rows[2].rowNumber, 5);
}

TEST(ImportPreview, AFieldReadsTheFirstColumnOfItsHeaderAndUnlinkingEmptiesIt) {
    const QStringList headers{u"name"_s, u"name"_s, u"category"_s, u"price"_s, u"barcode"_s};
    // Both name columns have the same header text, so the link cannot tell them apart and the
    // first column wins.
    FieldMappings m = ImportMapping::buildAutoMappings(headers);
    const QList<QStringList> raw{{u"first"_s, u"second"_s, u"c"_s, u"5"_s, u"1"_s}};
    EXPECT_EQ(ImportMapping::buildPreviewRows(headers, raw, m)[0].name, u"first"_s);
    // Unlinking leaves the raw cells alone; the field just reads as empty, which for a required
    // one is an error on the row.
    m.insert(Keys::name, std::nullopt);
    const ImportPreviewRow r = ImportMapping::buildPreviewRows(headers, raw, m)[0];
    EXPECT_EQ(r.name, u""_s);
    EXPECT_EQ(r.errors, QStringList{u"الاسم مطلوب"_s});
    EXPECT_EQ(ImportMapping::missingRequiredFields(m), QStringList{u"اسم المنتج"_s});
    // A link to an empty header text counts as missing, just like nullopt.
    m.insert(Keys::barcode, u""_s);
    EXPECT_EQ(ImportMapping::missingRequiredFields(m),
              (QStringList{u"اسم المنتج"_s, u"الباركود"_s}));
}

}  // namespace
}  // namespace dovrel::test
