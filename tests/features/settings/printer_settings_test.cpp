/*
 * Follows the printer record through its own table, printer_settings, where it is one row with a
 * column per field instead of the key and value rows of the other settings. Some tests call
 * loadPrinterSettings and savePrinterSettings directly, others go through the controller, and both
 * must agree on the row. The fixture's store and container are shared within a test, so a row has
 * to be saved before the provider's first read for the controller to start from it. Raw SQL on
 * operationalFile() makes the rows and failures that the save functions would not produce.
 */
#include "settings_store_fixture.h"

#include "features/settings/data/printer_settings_row_mapping.h"
#include "features/settings/application/settings_providers.h"
#include "features/settings/data/printer_settings_table.h"

#include <QCoreApplication>

namespace dovrel::test {
namespace {

using namespace Qt::Literals::StringLiterals;

using PrinterSettingsStore = SettingsStoreTest;

// Filled by position: name and url for main, kitchen and label printer, then paper size,
// autoPrint, kitchenPrint, header and footer. A field moved in PrinterSettings would silently
// shift these values.
PrinterSettings chosen() {
    return PrinterSettings{u"Counter"_s, u"usb://Epson/TM-T20"_s, u"Kitchen"_s,
                           u"socket://10.0.0.9"_s, u"Labels"_s, u"usb://Zebra"_s,
                           u"58mm"_s, true, true, u"مطعم"_s, u"مع السلامة"_s};
}

// Shows the storage type along with the value: an integer is bare, a text is quoted, and other
// types become "=?". So auto_print=1 and auto_print='yes' can be told apart. The rows are
// flattened into one list, so a second row would add entries and fail a full comparison.
QStringList rowTexts(SqliteDatabase& db) {
    QStringList texts;
    for (const DbRow& row : db.query(u"SELECT * FROM printer_settings"_s)) {
        for (const auto& [column, value] : row.columns()) {
            if (const auto* i = std::get_if<std::int64_t>(&value)) {
                texts << column + u'=' + QString::number(*i);
            } else if (const auto* t = std::get_if<QString>(&value)) {
                texts << column + u"='"_s + *t + u'\'';
            } else {
                texts << column + u"=?"_s;
            }
        }
    }
    return texts;
}

TEST_F(PrinterSettingsStore, AStoreWithoutARowHasTheDefaults) {
    const PrinterSettings loaded = loadPrinterSettings(*store);
    EXPECT_EQ(loaded, PrinterSettings{});
    EXPECT_EQ(loaded.receiptHeader, u"Dovrel Pos"_s);
    EXPECT_EQ(loaded.receiptFooter, u"شكراً لزيارتكم"_s);
    EXPECT_EQ(loaded.paperSize, u"80mm"_s);
    EXPECT_EQ(container->read(printerSettingsProvider).state(), PrinterSettings{});
}

TEST_F(PrinterSettingsStore, TheRecordIsRowOneWithFlagsAsNumbers) {
    savePrinterSettings(*store, chosen());
    // The second save has to replace the row. Had it added one, the list below would hold a second
    // set of columns.
    savePrinterSettings(*store, chosen().copyWith({.kitchenPrint = false}));
    EXPECT_EQ(loadPrinterSettings(*store), chosen().copyWith({.kitchenPrint = false}));
    EXPECT_EQ(rowTexts(*operationalFile()),
              (QStringList{u"id=1"_s, u"main_printer_name='Counter'"_s,
                           u"main_printer_url='usb://Epson/TM-T20'"_s,
                           u"kitchen_printer_name='Kitchen'"_s,
                           u"kitchen_printer_url='socket://10.0.0.9'"_s,
                           u"label_printer_name='Labels'"_s, u"label_printer_url='usb://Zebra'"_s,
                           u"paper_size='58mm'"_s, u"auto_print=1"_s, u"kitchen_print=0"_s,
                           u"receipt_header='مطعم'"_s, u"receipt_footer='مع السلامة'"_s}));
}

TEST_F(PrinterSettingsStore, WithoutAStoreLoadsGiveDefaultsAndSavesChangeTheStateOnly) {
    // Ending the session takes away the operational database, so the save below has nowhere to
    // write and the load finds no row.
    store->clearAuthSession();
    savePrinterSettings(*store, chosen());
    EXPECT_EQ(loadPrinterSettings(*store), PrinterSettings{});

    auto& controller = container->read(printerSettingsProvider);
    // Having no store is not a failed write: save() returns true and the record lives in memory
    // only.
    EXPECT_TRUE(controller.save(chosen()));
    EXPECT_EQ(controller.state(), chosen());

    // Opening a store afterwards must not flush the earlier saves into it, so its table is still
    // empty.
    store->saveAuthSession(storeSession(QStringLiteral("s-1")));
    EXPECT_EQ(operationalFile()->countRows(u"printer_settings"_s), 0);
}

TEST_F(PrinterSettingsStore, ARowFromBeforeTheLabelPrinterLoadsWithEmptyLabelFields) {
    // The two label columns are left out of the insert, so they hold whatever the table gives a
    // column without a value. The load must turn that into empty texts and not report them as
    // unreadable.
    operationalFile()->exec(
        u"INSERT INTO printer_settings (id, main_printer_name, main_printer_url, "
        "kitchen_printer_name, kitchen_printer_url, paper_size, auto_print, kitchen_print, "
        "receipt_header, receipt_footer) VALUES (1, 'Counter', 'ipp://c', '', '', 'A4', 1, 0, "
        "'H', 'F')"_s);
    QStringList unreadable;
    EXPECT_EQ(loadPrinterSettings(*store, &unreadable),
              (PrinterSettings{u"Counter"_s, u"ipp://c"_s, {}, {}, {}, {}, u"A4"_s, true, false,
                               u"H"_s, u"F"_s}));
    EXPECT_TRUE(unreadable.isEmpty());
}

TEST_F(PrinterSettingsStore, ChoosingAPrinterSetsOnlyThatRole) {
    savePrinterSettings(*store, chosen());
    auto& controller = container->read(printerSettingsProvider);
    const PrinterInfo printer{u"Office"_s, u"ipp://office/ipp/print"_s, true};

    using Choose = bool (PrinterSettingsController::*)(const PrinterInfo&);
    // Pairs each choose method with the full record expected after it. Comparing whole records
    // also catches a method that touches another role's name or url.
    const std::pair<Choose, PrinterSettings> cases[] = {
        {&PrinterSettingsController::chooseMainPrinter,
         chosen().copyWith({.mainPrinterName = printer.name, .mainPrinterUrl = printer.url})},
        {&PrinterSettingsController::chooseKitchenPrinter,
         chosen().copyWith({.kitchenPrinterName = printer.name, .kitchenPrinterUrl = printer.url})},
        {&PrinterSettingsController::chooseLabelPrinter,
         chosen().copyWith({.labelPrinterName = printer.name, .labelPrinterUrl = printer.url})},
    };
    for (const auto& [choose, expected] : cases) {
        // Resets the record before each choice; otherwise the main printer chosen in the first
        // round would still be there in the second.
        ASSERT_TRUE(controller.save(chosen()));
        ASSERT_TRUE((controller.*choose)(printer));
        EXPECT_EQ(controller.state(), expected);
        EXPECT_EQ(loadPrinterSettings(*store), expected);
    }
}

TEST_F(PrinterSettingsStore, TheStoredRowIsReadWhileTheControllerIsBuilt) {
    savePrinterSettings(*store, chosen());
    // No event loop runs between this read and the check, so the row must be loaded during the
    // build and not by a queued call.
    auto& controller = container->read(printerSettingsProvider);
    EXPECT_EQ(controller.state(), chosen());

    ASSERT_TRUE(controller.save(PrinterSettings{}));
    // Gives a late load, if one were queued, the chance to put the old row back over the saved
    // defaults.
    QCoreApplication::processEvents();
    EXPECT_EQ(controller.state(), PrinterSettings{});
    EXPECT_EQ(loadPrinterSettings(*store), PrinterSettings{});
}

TEST_F(PrinterSettingsStore, AnUnreadableColumnStaysStoredUntilItsFieldIsChanged) {
    savePrinterSettings(*store, chosen());
    // SQLite keeps this text in the column as it is, which gives a flag that is neither 0 nor 1.
    operationalFile()->exec(u"UPDATE printer_settings SET auto_print = 'yes'"_s);

    QStringList unreadable;
    // The bad column falls back to false and is reported by name, while the other fields keep
    // their stored values.
    EXPECT_EQ(loadPrinterSettings(*store, &unreadable), chosen().copyWith({.autoPrint = false}));
    EXPECT_EQ(unreadable, QStringList{u"auto_print"_s});

    auto& controller = container->read(printerSettingsProvider);
    // The held autoPrint is the fallback false, not what the user stored. Writing it out here
    // would destroy 'yes', so a save must leave an unreadable column alone while its field is
    // unchanged.
    ASSERT_TRUE(controller.chooseMainPrinter({u"Office"_s, u"ipp://office"_s, false}));
    EXPECT_TRUE(rowTexts(*operationalFile()).contains(u"auto_print='yes'"_s));
    EXPECT_TRUE(rowTexts(*operationalFile()).contains(u"main_printer_name='Office'"_s));

    // Going from the held false to true is a real change, so now the column is overwritten and
    // loads as a flag again.
    ASSERT_TRUE(controller.save(controller.state().copyWith({.autoPrint = true})));
    const PrinterSettings expected =
        chosen().copyWith({.mainPrinterName = u"Office"_s, .mainPrinterUrl = u"ipp://office"_s});
    EXPECT_EQ(loadPrinterSettings(*store), expected);
}

TEST_F(PrinterSettingsStore, AFailedWriteKeepsTheNewSettingsAndSaysSo) {
    // The controller is built while the table still exists, so the failure comes from the write
    // and not from the load.
    auto& controller = container->read(printerSettingsProvider);
    operationalFile()->exec(u"DROP TABLE printer_settings"_s);
    EXPECT_FALSE(controller.save(chosen()));
    // A false result does not roll the state back: the new settings stay in use until the
    // controller is rebuilt.
    EXPECT_EQ(controller.state(), chosen());
}

TEST_F(PrinterSettingsStore, TheStoreScopeSwitchRebuildsFromTheNewStore) {
    savePrinterSettings(*store, chosen());
    EXPECT_EQ(container->read(printerSettingsProvider).state(), chosen());
    store->saveAuthSession(storeSession(QStringLiteral("s-2")));
    // Drops the controller built for the first store, so the next read builds one from the second
    // store, which has no row.
    container->refreshTenantScopedProviders();
    EXPECT_EQ(container->read(printerSettingsProvider).state(), PrinterSettings{});
}

}  // namespace
}  // namespace dovrel::test
