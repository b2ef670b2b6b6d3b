/*
 * Drives the import dialog as a user would, through clicks and keys, against a real store and
 * workbook fixtures. A chosen file is parsed into a preview, its columns are linked to product
 * fields, and a worker then writes the rows while the dialog reports progress. The import state
 * lives in the container's controller rather than in the dialog, so several tests check both. A
 * held store lock freezes the worker mid-import, and refused writes make it fail.
 */
#include "features/excel_import/presentation/excel_import_dialog.h"

#include "features/excel_import/application/excel_import_providers.h"
#include "features/excel_import/domain/excel_import_field_config.h"
#include "features/excel_import/presentation/import_preview_model.h"
#include "features/excel_import/held_store_lock.h"
#include "features/excel_import/workbook_fixtures.h"
#include "features/products/product_screens_fixture.h"
#include "support/widget_driving.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace dovrel::test {
namespace {

using namespace Qt::Literals::StringLiterals;

class ExcelImportDialogTest : public CatalogScreensTest {
protected:
    // The dialog was built on the container, so it goes first, and settle() runs while the base
    // fixture is still alive.
    ~ExcelImportDialogTest() override {
        dialog.reset();
        settle();
    }

    ExcelImportController& importer() { return container->read(excelImportProvider); }
    // The new dialog is constructed before the assignment destroys the previous one; a reference
    // from an earlier open() dangles afterwards.
    ExcelImportDialog& open(QSize size = {1280, 720}) {
        dialog = std::make_unique<ExcelImportDialog>(*container);
        dialog->resize(size);
        dialog->show();
        return *dialog;
    }
    // The path must be set before the click that asks for it. wait() counts only signals that
    // arrive after it starts, so the preview has to finish on a later turn of the event loop. A
    // failed ASSERT here leaves only this helper, not the calling test.
    void choose(const QString& fixture) {
        env.fileDialogs().nextPath = workbookPath(fixture);
        QSignalSpy done(&importer(), &ExcelImportController::previewFinished);
        QTest::mouseClick(dialog->chooseButton(), Qt::LeftButton);
        ASSERT_TRUE(done.wait(10000));
    }
    QStringList info() {
        QStringList values;
        for (int i = 0; i < 4; ++i) values << dialog->infoValue(i)->text();
        return values;
    }
    // setCurrentIndex() does not emit activated(), which Qt keeps for a user's choice, so it is
    // emitted by hand. Entry 0 unlinks the field; entry 1 is the first header.
    void link(const QString& key, int entry) {
        QComboBox* box = dialog->fieldBox(key);
        box->setCurrentIndex(entry);
        Q_EMIT box->activated(entry);
    }

    std::unique_ptr<ExcelImportDialog> dialog;
};

TEST_F(ExcelImportDialogTest, BeforeAnyFileNothingCanBeImported) {
    ExcelImportDialog& d = open();
    EXPECT_EQ(info(), (QStringList{u"لم يتم اختيار ملف"_s, u"غير محددة"_s, u"0"_s, u"0"_s}));
    EXPECT_FALSE(d.mappingPanel()->isVisibleTo(&d));
    EXPECT_FALSE(d.errorBox()->isVisibleTo(&d));
    EXPECT_EQ(d.emptyMessage()->text(), u"اختر ملف Excel لعرض المعاينة قبل الحفظ."_s);
    EXPECT_FALSE(d.importButton()->isEnabled());
}

TEST_F(ExcelImportDialogTest, AWorkbookIsPreviewedRelinkedAndImported) {
    ExcelImportDialog& d = open();
    choose(u"products.xlsx"_s);
    EXPECT_EQ(info(), (QStringList{u"products.xlsx"_s, u"المنتجات"_s, u"10"_s, u"3"_s}));
    EXPECT_TRUE(d.mappingPanel()->isVisibleTo(&d));
    EXPECT_EQ(d.mappingBadge()->text(), u"الربط مكتمل"_s);
    EXPECT_EQ(d.previewStack()->currentIndex(), 2);
    // The sheet has five data rows: the empty one is dropped, three can be imported, and one has
    // errors, which leaves four rows in the preview.
    EXPECT_EQ(d.statPill(0)->text(), u"3"_s);
    EXPECT_EQ(d.statPill(1)->text(), u"1"_s);
    EXPECT_EQ(d.statPill(1)->property("tone").toString(), u"warning"_s);
    const QModelIndex status = d.previewModel()->index(3, 9);
    EXPECT_EQ(status.data().toString(),
              u"الاسم مطلوب - التصنيف مطلوب - الباركود مطلوب - سعر البيع يجب أن يكون أكبر من صفر"_s);
    // The workbook holds this price as the text "1,250"; the preview shows it without the
    // separator.
    EXPECT_EQ(d.previewModel()->index(1, 4).data().toString(), u"1250"_s);
    EXPECT_EQ(d.fieldBox(ImportFieldKeys::name)->currentText(), u"اسم المنتج"_s);
    EXPECT_EQ(d.fieldBox(ImportFieldKeys::name)->count(), 11);  // "غير مرتبط" and ten headers

    // Unlinking the name blocks the import and says which field is missing.
    link(ImportFieldKeys::name, 0);
    EXPECT_EQ(d.mappingBadge()->text(), u"حقول ناقصة: 1"_s);
    EXPECT_TRUE(d.missingBox()->isVisibleTo(&d));
    EXPECT_EQ(d.missingBox()->text(), u"لا يمكن الاستيراد قبل ربط الحقول المطلوبة: اسم المنتج"_s);
    EXPECT_FALSE(d.importButton()->isEnabled());
    link(ImportFieldKeys::name, 1);
    ASSERT_TRUE(d.importButton()->isEnabled());

    // A hostile file: the message above the preview, which stays.
    choose(u"zip_bomb.xlsx"_s);
    EXPECT_TRUE(d.errorBox()->isVisibleTo(&d));
    EXPECT_EQ(d.errorBox()->text(), ExcelImportController::parseFailure);
    // These are still the four rows of products.xlsx, so the import below writes that file's three
    // valid products.
    EXPECT_EQ(d.previewModel()->rowCount(), 4);

    QTest::mouseClick(d.importButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !d.isVisible(); }, 20000));
    EXPECT_EQ(d.importedCount(), 3);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // Arabic counts 3 to 10 with the plural noun and 11 to 99 with the singular, so 3 and 15 cover
    // both forms.
    EXPECT_EQ(ExcelImportDialog::importedNotice(3), u"تم استيراد 3 منتجات بنجاح."_s);
    EXPECT_EQ(ExcelImportDialog::importedNotice(15), u"تم استيراد 15 منتجًا بنجاح."_s);
    EXPECT_EQ(container->read(productCatalogProvider).state().products.size(), 3);
    EXPECT_TRUE(importer().state().rows.isEmpty());
}

TEST_F(ExcelImportDialogTest, WhileTheImportIsWrittenTheDialogShowsItAndCannotBeLeft) {
    ExcelImportDialog& d = open();
    choose(u"products.xlsx"_s);
    // Taken before the click so that the worker meets the lock on its first write, and held by
    // pointer so that the test can release it midway.
    auto lock = std::make_unique<HeldStoreLock>(*db);
    QTest::mouseClick(d.importButton(), Qt::LeftButton);

    // The worker waits for the store; the dialog keeps answering meanwhile.
    bool ticked = false;
    // The timer can fire only if the GUI thread's event loop keeps running, so a blocking import
    // would leave ticked false.
    QTimer::singleShot(30, &d, [&] { ticked = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticked; }, 2000));
    // The rows stay in view; the bar beside the button turns until the worker has counted.
    EXPECT_EQ(d.previewStack()->currentIndex(), 2);
    EXPECT_TRUE(d.progressBar()->isVisibleTo(&d));
    // A maximum of 0 puts a QProgressBar into its busy state, with no percentage.
    EXPECT_EQ(d.progressBar()->maximum(), 0);
    EXPECT_EQ(d.progressText()->text(), u"جارٍ استيراد المنتجات…"_s);
    for (QPushButton* button : {d.chooseButton(), d.closeButton(), d.importButton()}) {
        EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
    }
    EXPECT_FALSE(d.mappingPanel()->isEnabled());
    // Calling reject() directly and pressing Escape must both be ignored while the worker runs.
    d.reject();
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());

    // What the worker counts is shown as it comes.
    Q_EMIT container->read(productImportRunnerProvider).progressed(1200, 5000);
    // The worker is still held at the lock, so the signal is emitted for it: 1200 of 5000 is 24%.
    EXPECT_EQ(std::tuple(d.progressBar()->value(), d.progressBar()->maximum()),
              std::tuple(1200, 5000));
    EXPECT_EQ(d.progressText()->text(), u"جارٍ استيراد المنتجات… 24%"_s);

    lock.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !d.isVisible(); }, 20000));
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.importedCount(), 3);
    EXPECT_EQ(container->read(productCatalogProvider).state().products.size(), 3);
}

TEST_F(ExcelImportDialogTest, AFailedImportIsSaidAndTheDialogStaysOpen) {
    ExcelImportDialog& d = open();
    choose(u"products.xlsx"_s);
    // Set after the preview has loaded, so the failure comes from writing the products and not
    // from reading the file.
    refuseWritesTo(u"products"_s);
    QTest::mouseClick(d.importButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return d.errorBox()->isVisibleTo(&d); }, 20000));
    EXPECT_EQ(d.errorBox()->text(), ExcelImportController::importFailure);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.previewStack()->currentIndex(), 2);  // the preview, for another try
    EXPECT_FALSE(d.progressBar()->isVisibleTo(&d));
    EXPECT_TRUE(d.importButton()->isEnabled());
    EXPECT_TRUE(d.closeButton()->isEnabled());
    EXPECT_TRUE(container->read(productCatalogProvider).state().products.isEmpty());
}

// Page 1 of the stack is the message and page 2 the table. Columns can be linked without any rows,
// but there is nothing to import, so the button stays off.
TEST_F(ExcelImportDialogTest, AHeaderRowAloneShowsTheMappingButNoRows) {
    ExcelImportDialog& d = open();
    choose(u"header_only.xlsx"_s);
    EXPECT_TRUE(d.mappingPanel()->isVisibleTo(&d));
    EXPECT_EQ(d.emptyMessage()->text(), u"لم يتم تعرف صفوف صالحة للاستيراد."_s);
    EXPECT_EQ(d.previewStack()->currentIndex(), 1);
    EXPECT_FALSE(d.importButton()->isEnabled());
    QTest::mouseClick(d.closeButton(), Qt::LeftButton);
    EXPECT_FALSE(importer().state().fileName.has_value());
    EXPECT_EQ(d.result(), QDialog::Rejected);
}

// The import state outlives the dialog: whichever way the dialog is left, the next one opens
// empty.
TEST_F(ExcelImportDialogTest, EveryWayOutClearsTheImportSoTheNextOpeningStartsEmpty) {
    const struct {
        const char* way;
        std::function<void(ExcelImportDialog&)> leave;
    } ways[] = {
        {"its button",
         [](ExcelImportDialog& d) { QTest::mouseClick(d.closeButton(), Qt::LeftButton); }},
        {"Escape", [](ExcelImportDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"the window's close button", [](ExcelImportDialog& d) { d.close(); }},
    };
    for (const auto& w : ways) {
        ExcelImportDialog& d = open();
        choose(u"products.xlsx"_s);
        ASSERT_EQ(d.infoValue(0)->text(), u"products.xlsx"_s) << w.way;
        // All checks on d must come before the second open(), which destroys that dialog.
        w.leave(d);
        EXPECT_FALSE(d.isVisible()) << w.way;
        EXPECT_EQ(d.result(), QDialog::Rejected) << w.way;
        EXPECT_FALSE(importer().state().fileName.has_value()) << w.way;

        ExcelImportDialog& again = open();
        EXPECT_EQ(info(), (QStringList{u"لم يتم اختيار ملف"_s, u"غير محددة"_s, u"0"_s, u"0"_s}))
            << w.way;
        EXPECT_FALSE(again.mappingPanel()->isVisibleTo(&again)) << w.way;
        EXPECT_EQ(again.previewModel()->rowCount(), 0) << w.way;
        EXPECT_FALSE(again.importButton()->isEnabled()) << w.way;
    }
}

TEST_F(ExcelImportDialogTest, TheDialogIsLookedAt) {
    // Pictures are written only when the variable names a folder, for example
    // excel-import-preview-1280.png; the layout checks run either way.
    const auto keep = [&](const QString& name, QSize size) {
        if (!qEnvironmentVariableIsSet("DOVREL_KEEP_PICTURES")) return;
        dialog->grab().save(qEnvironmentVariable("DOVREL_KEEP_PICTURES") +
                            u"/excel-import-%1-%2.png"_s.arg(name).arg(size.width()));
    };
    for (const QSize size : {QSize(1280, 720), QSize(1366, 768)}) {
        ExcelImportDialog& d = open(size);
        choose(u"products.xlsx"_s);
        settle();
        // Under the mapping cards the table still shows rows.
        EXPECT_GT(d.previewTable()->viewport()->height(), 80) << size.width();
        keep(u"preview"_s, size);

        // While it is written: the bar across the panel, its count readable. Then it fails.
        refuseWritesTo(u"products"_s);
        {
            // The block's end releases the lock; only then does the worker go on and run into the
            // refused write.
            HeldStoreLock lock(*db);
            QTest::mouseClick(d.importButton(), Qt::LeftButton);
            settle();  // the worker's first, empty count
            Q_EMIT container->read(productImportRunnerProvider).progressed(1200, 5000);
            // The earlier settle() has already used up the worker's own count, which could
            // otherwise replace this one before the picture is taken.
            settle();
            // Beside the button, in view on a short screen too.
            const QRect bar(d.progressBar()->mapTo(&d, QPoint()), d.progressBar()->size());
            EXPECT_TRUE(d.rect().contains(bar)) << size.width();
            EXPECT_GT(bar.width(), size.width() / 3) << size.width();
            EXPECT_GE(d.progressText()->width(), d.progressText()->sizeHint().width());
            keep(u"importing"_s, size);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return d.errorBox()->isVisibleTo(&d); }, 20000));
        settle();
        // The box must be as tall as its text needs when wrapped at this width, or the message
        // would be cut off.
        EXPECT_GE(d.errorBox()->height(), d.errorBox()->heightForWidth(d.errorBox()->width()));
        keep(u"failed"_s, size);
        allowWritesTo(u"products"_s);
        // A failed import keeps its rows and leaves the dialog open, so writes are allowed again
        // and the state is cleared before the next size.
        importer().reset();
    }
}

}  // namespace
}  // namespace dovrel::test
