/*
 * Checks the rules behind label printing without a widget or a PDF: which size, barcode and price
 * a label gets, where it lands on the page and how choices and design changes behave. A selection
 * holds ids, copies and a search text; given a catalog it yields print items in catalog order, and
 * the layout functions turn items into a sequence of labels and an index in that sequence into a
 * page and position. The design settings pick between an A4 sheet and one page per label, which
 * decides page size and page count.
 */
#include "features/barcode_printing/domain/barcode_label_template.h"
#include "features/barcode_printing/domain/barcode_print_selection.h"
#include "features/barcode_printing/domain/label_design_changes.h"
#include "features/barcode_printing/domain/label_sheet_layout.h"

#include <gtest/gtest.h>

namespace dovrel::test {
namespace {

using namespace Qt::Literals::StringLiterals;
namespace Layout = LabelSheetLayout;

// Names and SKU are built from the id so that a search can hit one product through any of them.
// Without a barcode argument the product needs a code made from its id.
Product product(const QString& id, const QString& barcode = {}) {
    Product p;
    p.id = id;
    p.barcode = barcode;
    p.nameAr = u"منتج "_s + id;
    p.nameEn = u"Product "_s + id;
    p.sku = u"SKU-"_s + id;
    return p;
}

// Columns and rows also choose the mode: one by one means a label printer, anything larger an A4
// sheet.
LabelDesignSettings grid(int columns, int rows, double margin = 4.0) {
    LabelDesignSettings s;
    s.columns = columns;
    s.rows = rows;
    s.margin = margin;
    return s;
}

TEST(LabelTemplates, UnknownSizesFallBackToFiftyByTwentyFive) {
    EXPECT_EQ(BarcodeLabelTemplates::all().size(), 4);
    EXPECT_EQ(BarcodeLabelTemplates::byId(u"60x40"_s).heightMm, 40.0);
    EXPECT_EQ(BarcodeLabelTemplates::byId(u"40x20"_s).rows, 13);
    // The lookup is exact and case-sensitive, so 50X30 with a capital X is as unknown as an empty
    // id.
    for (const QString& id : {u""_s, u"70x30"_s, u"50X30"_s}) {
        EXPECT_EQ(BarcodeLabelTemplates::byId(id).id, u"50x25"_s) << id.toStdString();
    }
}

TEST(LabelBarcodeValue, TrimmedBarcodeElseCodeFromTheId) {
    // A barcode of blanks counts as missing. The code is then DVRL plus the id's Latin letters and
    // digits in upper case, so quick-prod-7 gives DVRLQUICKPROD7; an id with none of these, such
    // as two dashes, gives six zeros.
    const struct {
        QString id, barcode, expected;
    } cases[] = {
        {u"p1"_s, u"  12345 "_s, u"12345"_s},
        {u"1"_s, u""_s, u"DVRL1"_s},
        {u"--"_s, u"   "_s, u"DVRL000000"_s},
        {u"quick-prod-7"_s, u""_s, u"DVRLQUICKPROD7"_s},
        {u"منتج-9"_s, u""_s, u"DVRL9"_s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Layout::resolveBarcode(product(c.id, c.barcode)), c.expected)
            << c.id.toStdString();
    }
}

TEST(LabelCopies, EachItemRepeatsInOrderAndNoneGivesOneLabel) {
    // Zero copies still gives one label, so the items expand to 3 + 1 + 1 = 5 labels, with copies
    // of one product kept together.
    const QList<BarcodePrintItem> items{{product(u"A"_s), 3, u"A1"_s},
                                        {product(u"B"_s), 1, u"B1"_s},
                                        {product(u"C"_s), 0, u"C1"_s}};
    QStringList order;
    for (const BarcodePrintItem& item : Layout::expand(items)) order << item.product.id;
    EXPECT_EQ(order, (QStringList{u"A"_s, u"A"_s, u"A"_s, u"B"_s, u"C"_s}));
}

TEST(LabelSheet, ModeFollowsColumnsAndRows) {
    EXPECT_TRUE(Layout::isLabelPrinterMode(grid(1, 1)));
    // Zero columns is treated like one, so a stored zero also means label printer mode.
    EXPECT_TRUE(Layout::isLabelPrinterMode(grid(0, 1)));
    EXPECT_FALSE(Layout::isLabelPrinterMode(grid(1, 2)));
    EXPECT_FALSE(Layout::isLabelPrinterMode(grid(2, 1)));
    EXPECT_FALSE(Layout::isLabelPrinterMode(LabelDesignSettings{}));
}

TEST(LabelSheet, AnA4PageHoldsWhatFitsInsideTheMarginNotTheNominalGrid) {
    // Labels are 2 mm apart and the last one needs no gap after it. For 50x25 with a 4 mm margin
    // the width is 210 - 8 = 202, and (202 + 2) / 52 = 3.9 gives 3 per row; the height is 289, and
    // (289 + 2) / 27 = 10.8 gives 10 rows. With no margin the same label fits 4 by 11.
    const struct {
        QString size;
        double margin;
        int perRow, rowsPerPage;
    } cases[] = {
        {u"40x20"_s, 4, 4, 13}, {u"50x25"_s, 4, 3, 10}, {u"50x30"_s, 4, 3, 9},
        {u"60x40"_s, 4, 3, 6},  {u"50x25"_s, 0, 4, 11},
    };
    for (const auto& c : cases) {
        const Layout::SheetGrid g = Layout::sheetGrid(BarcodeLabelTemplates::byId(c.size), c.margin);
        EXPECT_EQ(g.perRow, c.perRow) << c.size.toStdString() << " margin " << c.margin;
        EXPECT_EQ(g.rowsPerPage, c.rowsPerPage) << c.size.toStdString() << " margin " << c.margin;
    }
}

TEST(LabelSheet, LabelsFlowLeftToRightThenDownThenOnTheNextPage) {
    const BarcodeLabelTemplate& t = BarcodeLabelTemplates::byId(u"50x25"_s);
    // The nominal grid asks for 4 columns, but only 3 fit, so a page holds 30 labels and not 40.
    const LabelDesignSettings sheet = grid(4, 10);
    const double mm = Layout::kPointsPerMm;
    // Steps are 52 mm across and 27 mm down, label plus gap. Index 29 is column 2 of row 9: x = 4
    // + 2 * 52 = 108 and y = 4 + 9 * 27 = 247. Index 30 starts page 1.
    const struct {
        int index, page;
        double xMm, yMm;
    } cases[] = {{0, 0, 4, 4}, {1, 0, 56, 4}, {2, 0, 108, 4}, {3, 0, 4, 31}, {29, 0, 108, 247},
                 {30, 1, 4, 4}};
    for (const auto& c : cases) {
        const Layout::Placement at = Layout::place(c.index, t, sheet);
        EXPECT_EQ(at.page, c.page) << c.index;
        EXPECT_NEAR(at.topLeft.x(), c.xMm * mm, 1e-9) << c.index;
        EXPECT_NEAR(at.topLeft.y(), c.yMm * mm, 1e-9) << c.index;
    }
    EXPECT_EQ(Layout::pageCount(31, t, sheet), 2);
    // In label printer mode the page count equals the label count, and the page is as wide as the
    // label itself.
    EXPECT_EQ(Layout::pageCount(5, t, grid(1, 1)), 5);
    EXPECT_NEAR(Layout::pageSize(t, sheet).width(), 595.2755905511812, 1e-9);
    EXPECT_NEAR(Layout::pageSize(t, sheet).height(), 841.8897637795276, 1e-9);
    EXPECT_NEAR(Layout::pageSize(t, grid(1, 1)).width(), 50 * mm, 1e-9);
}

// The font scale multiplies the text sizes alone and the barcode scale the bar height alone: a
// name of 7.5 at 1.2 gives 9.0, and bars of 10 mm at 1.35 give 13.5.
TEST(LabelSheet, ScalesSetTextSizesAndBarHeight) {
    LabelDesignSettings s;
    s.fontScale = 1.2;
    s.barcodeScale = 1.35;
    const Layout::LabelTextSizes sizes = Layout::textSizes(s);
    EXPECT_NEAR(sizes.name, 9.0, 1e-9);
    EXPECT_NEAR(sizes.category, 6.96, 1e-9);
    EXPECT_NEAR(sizes.price, 8.4, 1e-9);
    EXPECT_NEAR(sizes.barcodeText, 6.6, 1e-9);
    EXPECT_NEAR(sizes.barsMm, 13.5, 1e-9);
}

// At the store currency's digits (IQD 0, USD 2, KWD 3), halves away from zero, grouped.
TEST(LabelSheet, PriceTextIsWrittenAtTheCurrencyDigitsAndGrouped) {
    // Rounding follows the decimal value as written: 1.005 has no exact binary form and lies just
    // below the half, yet must give 1.01. Grouping comes after rounding, so 999.5 becomes 1,000,
    // and negative halves move away from zero, so -1234.5 becomes -1,235.
    const struct {
        double price;
        int digits;
        QString text;
    } cases[] = {
        {1500, 0, u"1,500 د.ع"_s},
        {12.5, 0, u"13 د.ع"_s},
        {1250000.75, 0, u"1,250,001 د.ع"_s},
        {999.5, 0, u"1,000 د.ع"_s},
        {12.5, 2, u"12.50 د.ع"_s},
        {1.005, 2, u"1.01 د.ع"_s},
        {1250000.75, 2, u"1,250,000.75 د.ع"_s},
        {0.12345, 3, u"0.123 د.ع"_s},
        {1.2345, 3, u"1.235 د.ع"_s},
        {2, 3, u"2.000 د.ع"_s},
        {100, 0, u"100 د.ع"_s},
        {-1234.5, 0, u"-1,235 د.ع"_s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Layout::priceText(c.price, c.digits), c.text) << c.price << " " << c.digits;
    }
}

class PrintSelection : public ::testing::Test {
protected:
    // The order A, B, C, D is the print order expected below. C has no barcode, so its printed
    // code is made from its id.
    QList<Product> catalog{product(u"A"_s, u"111"_s), product(u"B"_s, u"222"_s),
                           product(u"C"_s), product(u"D"_s, u"شاي"_s)};
    static QStringList ids(const QList<BarcodePrintItem>& items) {
        QStringList out;
        for (const BarcodePrintItem& i : items) out << i.product.id;
        return out;
    }
};

TEST_F(PrintSelection, InitialIdsSelectOneCopyEachAndUnknownIdsGiveNoLabel) {
    // The unknown id stays among the selected ids, hence 3, but gives no item when matched against
    // the catalog, hence 2 labels.
    BarcodePrintSelection s({u"B"_s, u"gone"_s, u"A"_s});
    EXPECT_EQ(s.selectedIds().size(), 3);
    const QList<BarcodePrintItem> items = s.printItems(catalog);
    EXPECT_EQ(ids(items), (QStringList{u"A"_s, u"B"_s}));
    EXPECT_EQ(BarcodePrintSelection::labelCount(items), 2);
    EXPECT_TRUE(BarcodePrintSelection().printItems(catalog).isEmpty());
}

TEST_F(PrintSelection, PrintOrderIsCatalogOrderAndBarcodesAreResolved) {
    BarcodePrintSelection s;
    // Ticked as C, A, B to show that the order of ticking does not reach the printed sheet.
    for (const QString& id : {u"C"_s, u"A"_s, u"B"_s}) s.toggle(id, true);
    const QList<BarcodePrintItem> items = s.printItems(catalog);
    EXPECT_EQ(ids(items), (QStringList{u"A"_s, u"B"_s, u"C"_s}));
    EXPECT_EQ(items[2].barcode, u"DVRLC"_s);
}

TEST_F(PrintSelection, CopiesStayAtOneOrMoreAndUntickingForgetsThem) {
    BarcodePrintSelection s({u"A"_s});
    s.setCopies(u"A"_s, 5);
    EXPECT_EQ(s.copiesOf(u"A"_s), 5);
    s.setCopies(u"A"_s, 0);
    EXPECT_EQ(s.copiesOf(u"A"_s), 1);
    s.setCopies(u"A"_s, 4);
    // Unticking drops the 4 copies along with the id, so ticking again starts from 1.
    s.toggle(u"A"_s, false);
    s.toggle(u"A"_s, true);
    EXPECT_EQ(s.copiesOf(u"A"_s), 1);
    s.setCopies(u"B"_s, 3);  // not selected: nothing stored
    EXPECT_FALSE(s.isSelected(u"B"_s));
    s.remove(u"A"_s);
    EXPECT_TRUE(s.selectedIds().isEmpty());
}

TEST_F(PrintSelection, SearchMatchesNamesStoredBarcodeAndSkuButNotTheFallbackCode) {
    BarcodePrintSelection s;
    // The query is trimmed and matched without regard to case against part of a field, and an
    // empty query shows the whole catalog. C's made code finds nothing because only the stored
    // barcode is searched.
    const struct {
        QString query;
        QStringList visible;
    } cases[] = {
        {u""_s, {u"A"_s, u"B"_s, u"C"_s, u"D"_s}},
        {u"  PRODUCT b "_s, {u"B"_s}},
        {u"222"_s, {u"B"_s}},
        {u"sku-c"_s, {u"C"_s}},
        {u"منتج D"_s, {u"D"_s}},
        {u"dvrlc"_s, {}},
    };
    for (const auto& c : cases) {
        s.setQuery(c.query);
        QStringList visible;
        for (const Product& p : s.visible(catalog)) visible << p.id;
        EXPECT_EQ(visible, c.visible) << c.query.toStdString();
    }
}

TEST_F(PrintSelection, SelectVisibleAddsMatchesAndKeepsCopiesAlreadySet) {
    BarcodePrintSelection s({u"B"_s});
    s.setCopies(u"B"_s, 4);
    s.setQuery(u"product"_s);
    s.selectVisible(catalog);
    // B keeps its place and its 4 copies; the other matches are appended after it in catalog
    // order, without a second B.
    EXPECT_EQ(s.selectedIds(), (QStringList{u"B"_s, u"A"_s, u"C"_s, u"D"_s}));
    EXPECT_EQ(s.copiesOf(u"B"_s), 4);
    s.clear();
    s.setQuery(u"222"_s);
    s.selectVisible(catalog);
    EXPECT_EQ(s.selectedIds(), (QStringList{u"B"_s}));
}

TEST(LabelDesign, SwitchingModesKeepsPaddingAndTakesTheTemplatesGrid) {
    LabelDesignSettings s;  // 50x30, A4 sheet
    // Each change returns new settings, so the result has to be assigned back.
    s = LabelDesignChanges::withLabelPrinterMode(s, true);
    EXPECT_EQ(std::tuple(s.columns, s.rows, s.margin, s.padding), std::tuple(1, 1, 0.0, 2.0));
    s = LabelDesignChanges::withLabelSize(s, u"60x40"_s);
    // In label printer mode a new size leaves the grid at one by one. The template's own grid, 3
    // by 6 for 60x40, is applied only on the return to the sheet.
    EXPECT_EQ(std::tuple(s.labelSize, s.columns, s.rows), std::tuple(u"60x40"_s, 1, 1));
    s = LabelDesignChanges::withLabelPrinterMode(s, false);
    EXPECT_EQ(std::tuple(s.columns, s.rows, s.margin, s.padding), std::tuple(3, 6, 4.0, 2.0));
    // In sheet mode a new size brings its grid along at once.
    s = LabelDesignChanges::withLabelSize(s, u"40x20"_s);
    EXPECT_EQ(std::tuple(s.columns, s.rows), std::tuple(4, 13));
}

TEST(LabelDesign, SlidersHaveThirteenStepsAndClampStoredValues) {
    using LabelDesignChanges::kFontScale;
    using LabelDesignChanges::kMargin;
    // Position 0 is the minimum and 13 the maximum, so font scale 1.0 sits at (1.0 - 0.75) / 0.05
    // = 5. Stored values outside the range land on the nearest end: a margin of 20 gives 13, which
    // stands for 8 mm, and -3 gives 0.
    EXPECT_EQ(kFontScale.position(0.75), 0);
    EXPECT_EQ(kFontScale.position(1.4), 13);
    EXPECT_EQ(kFontScale.position(1.0), 5);
    EXPECT_NEAR(kFontScale.value(5), 1.0, 1e-9);
    EXPECT_EQ(kMargin.position(20), 13);
    EXPECT_EQ(kMargin.position(-3), 0);
    EXPECT_NEAR(kMargin.value(13), 8.0, 1e-9);
}

}  // namespace
}  // namespace dovrel::test
