#include "features/excel_import/data/xlsx_reader.h"
#include "features/excel_import/workbook_builder.h"
#include "features/excel_import/workbook_fixtures.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdint>
#include <string>

namespace dovrel::test {
namespace {

using namespace Qt::Literals::StringLiterals;

TEST(XlsxReader, ReadsTheFirstSheetOfASpreadsheetProgramsWorkbook) {
    const ParsedExcelSheet sheet = XlsxReader::read(workbook(u"products.xlsx"_s));
    EXPECT_EQ(sheet.sheetName, u"المنتجات"_s);
    // Column J holds a cell in a later row: every row, the header too, is ten wide.
    EXPECT_EQ(sheet.headers,
              (QStringList{u"اسم المنتج"_s, u"التصنيف"_s, u"سعر الشراء"_s, u"سعر البيع"_s,
                           u"الباركود"_s, u"الوحدة"_s, u"الكمية"_s, u"فعال للبيع"_s, u""_s, u""_s}));
    ASSERT_EQ(sheet.rows.size(), 5);
    EXPECT_EQ(sheet.rows[0], (QStringList{u"شاي أحمر"_s, u"مشروبات"_s, u"1000"_s, u"1500"_s,
                                          u"6201"_s, u"علبة"_s, u"12"_s, u"نعم"_s, u""_s, u""_s}));
    // Numbers as written, numbers stored as text kept as text, an empty cell as "".
    EXPECT_EQ(sheet.rows[1], (QStringList{u"Sugar"_s, u"Food"_s, u"1234.5"_s, u"1,250"_s,
                                          u"0062"_s, u""_s, u"7"_s, u"no"_s, u""_s, u""_s}));
    EXPECT_EQ(sheet.rows[2], QStringList(10));  // an empty row
    // A date is its serial number; a boolean reads as نعم.
    EXPECT_EQ(sheet.rows[3][6], u"46131"_s);
    EXPECT_EQ(sheet.rows[3][7], u"نعم"_s);
    EXPECT_EQ(sheet.rows[3][2], u""_s);
    EXPECT_EQ(sheet.rows[4], (QStringList{u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s,
                                          u""_s, u"far"_s}));
}

TEST(XlsxReader, SharedAndInlineStringsBooleansAndCellReferences) {
    const ParsedExcelSheet sheet = XlsxReader::read(workbook(u"handmade.xlsx"_s));
    EXPECT_EQ(sheet.sheetName, u"Hand"_s);
    EXPECT_EQ(sheet.headers, (QStringList{u"name"_s, u"barcode"_s, u""_s, u""_s}));
    ASSERT_EQ(sheet.rows.size(), 4);  // rows 2, 5, 6 and 7: no gap for missing rows
    // Inline runs joined and trimmed; D2 beside A2 leaves B and C empty; rich runs joined.
    EXPECT_EQ(sheet.rows[0], (QStringList{u"Inline runs"_s, u""_s, u""_s, u"Rich text"_s}));
    // Index 5 against a table of 5 gives ""; booleans; a number exactly as written.
    EXPECT_EQ(sheet.rows[1], (QStringList{u""_s, u"لا"_s, u"نعم"_s, u"1234.50"_s}));
    EXPECT_EQ(sheet.rows[2], QStringList(4));
    // Lower-case and missing references are skipped; a formula string is trimmed.
    EXPECT_EQ(sheet.rows[3], (QStringList{u""_s, u"padded"_s, u""_s, u""_s}));
}

TEST(XlsxReader, AHeaderRowAloneGivesHeadersAndNoRows) {
    const ParsedExcelSheet sheet = XlsxReader::read(workbook(u"header_only.xlsx"_s));
    EXPECT_EQ(sheet.headers, (QStringList{u"name"_s, u"category"_s, u"price"_s, u"barcode"_s}));
    EXPECT_TRUE(sheet.rows.isEmpty());
}

TEST(XlsxReader, ColumnReferencesReadUpperCaseLettersOnly) {
    const struct {
        QString reference;
        int column;
    } cases[] = {{u"A1"_s, 0}, {u"Z9"_s, 25}, {u"AA3"_s, 26}, {u"$AB$7"_s, 27},
                 {u"XFD1"_s, 16383}, {u"aa3"_s, -1}, {u""_s, -1}, {u"123"_s, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(XlsxReader::columnIndexFromReference(c.reference), c.column)
            << c.reference.toStdString();
    }
}

// Files from outside: each is refused, quickly, with the reader's own error.
TEST(XlsxReader, HostileFilesAreRefusedWithoutExpandingOrExhaustingAnything) {
    const QString hostile[] = {u"zip_bomb.xlsx"_s, u"billion_laughs.xlsx"_s,
                               u"external_entity.xlsx"_s, u"truncated.xlsx"_s,
                               u"wide_20000_columns.xlsx"_s};
    for (const QString& name : hostile) {
        QElapsedTimer timer;
        timer.start();
        EXPECT_THROW(XlsxReader::read(workbook(name)), XlsxReadError) << name.toStdString();
        EXPECT_LT(timer.elapsed(), 5000) << name.toStdString();
    }
    EXPECT_THROW(XlsxReader::read(QByteArray("PK\x03\x04 not really")), XlsxReadError);
    EXPECT_THROW(XlsxReader::read(QByteArray()), XlsxReadError);
}

// The highest resident size this process has had, in bytes.
std::int64_t peakResidentBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<std::int64_t>(usage.ru_maxrss) * 1024;
}

// Small files whose rows, each padded to the widest, would hold millions of empty cells.
TEST(XlsxReader, ASheetThatWouldHoldTooManyCellsIsRefusedBeforeAnythingIsPadded) {
    std::string farHeaderOverShortRows = "<row r=\"1\">" + textCell("XFD1", "far") + "</row>";
    for (int r = 2; r <= 5001; ++r) {
        const std::string n = std::to_string(r);
        farHeaderOverShortRows += "<row r=\"" + n + "\"><c r=\"A" + n + "\"><v>1</v></c></row>";
    }
    std::string everyRowFarRight;
    for (int r = 1; r <= 200; ++r) {
        const std::string n = std::to_string(r);
        everyRowFarRight += "<row r=\"" + n + "\">" + textCell("XFD" + n, "x") + "</row>";
    }
    const struct {
        const char* what;
        std::string sheetData;
    } cases[] = {{"a header in column XFD over 5,000 one-cell rows", farHeaderOverShortRows},
                 {"200 rows that each reach column XFD", everyRowFarRight}};
    for (const auto& c : cases) {
        const QByteArray file = workbookWithSheetData(c.sheetData);
        EXPECT_LT(file.size(), 100 * 1024) << c.what;
        const std::int64_t peakBefore = peakResidentBytes();
        QElapsedTimer timer;
        timer.start();
        EXPECT_THROW(XlsxReader::read(file), XlsxReadError) << c.what;
        EXPECT_LT(timer.elapsed(), 5000) << c.what;
        EXPECT_LT(peakResidentBytes() - peakBefore, 200LL * 1024 * 1024) << c.what;
    }

    // The same far header over 100 rows stays inside the cap and is read whole.
    std::string within = "<row r=\"1\">" + textCell("XFD1", "far") + "</row>";
    for (int r = 2; r <= 101; ++r) {
        const std::string n = std::to_string(r);
        within += "<row r=\"" + n + "\"><c r=\"A" + n + "\"><v>" + n + "</v></c></row>";
    }
    const ParsedExcelSheet sheet = XlsxReader::read(workbookWithSheetData(within));
    ASSERT_EQ(sheet.headers.size(), 16384);
    EXPECT_EQ(sheet.headers.back(), u"far"_s);
    ASSERT_EQ(sheet.rows.size(), 100);
    EXPECT_EQ(sheet.rows.back().size(), 16384);
    EXPECT_EQ(sheet.rows.back().front(), u"101"_s);
}

TEST(XlsxReader, TheCapsAreTheLimitsGiven) {
    const QByteArray products = workbook(u"products.xlsx"_s);
    XlsxReader::Limits limits;
    limits.maxRows = 5;
    EXPECT_THROW(XlsxReader::read(products, limits), XlsxReadError);
    limits.maxRows = 6;
    EXPECT_NO_THROW(XlsxReader::read(products, limits));
    limits.maxColumns = 9;  // column J is the tenth
    EXPECT_THROW(XlsxReader::read(products, limits), XlsxReadError);
    limits = {};
    limits.maxPartBytes = 1000;  // the sheet part is bigger
    EXPECT_THROW(XlsxReader::read(products, limits), XlsxReadError);
    limits = {};
    limits.maxEntries = 5;
    EXPECT_THROW(XlsxReader::read(products, limits), XlsxReadError);
    limits = {};
    limits.maxCells = 59;  // six rows, each ten wide
    EXPECT_THROW(XlsxReader::read(products, limits), XlsxReadError);
    limits.maxCells = 60;
    EXPECT_NO_THROW(XlsxReader::read(products, limits));
}

}  // namespace
}  // namespace dovrel::test
