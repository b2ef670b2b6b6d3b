/*
 * Checks the plain functions behind the settings screens, with no store or container involved.
 * Slider steps, sample lines and card texts are computed from the records passed in, so most tests
 * change a record or an argument and compare the result. The image import is the exception: it
 * works on real files in a temporary folder, and its steps build on the files left by the ones
 * before.
 */
#include "core/utils/local_image_helper.h"
#include "features/settings/application/settings_overview.h"
#include "features/settings/domain/design_sample.h"
#include "features/settings/domain/scale_steps.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;

TEST(ScaleSteps, StoresOnlyStepsAndShowsStoredValuesInsideTheRange) {
    // stepOf picks the nearest step and holds it inside the slider. The invoice font starts at 0.8
    // in steps of 0.1, so 1.14 lies 3.4 steps up and shows as step 3, and 2.5 ends at step 6. NaN
    // needs a case of its own, since it compares false with any bound; it shows as the start.
    const struct {
        ScaleSteps steps;
        double stored;
        int shownStep;
    } cases[] = {
        {ScaleSteps::invoiceFont(), 1.0, 2},
        {ScaleSteps::invoiceFont(), 1.14, 3},
        {ScaleSteps::invoiceFont(), 2.5, 6},   // beyond the slider: its end
        {ScaleSteps::labelFont(), 0.5, 0},     // below it: its start
        {ScaleSteps::labelBarcode(), 1.6, 8},
        {ScaleSteps::labelBarcode(), std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.steps.stepOf(c.stored), c.shownStep) << c.stored;
    // 0.8 + 3 x 0.1 is not 1.1 in binary; what is stored must be.
    EXPECT_EQ(ScaleSteps::invoiceFont().valueAt(3), 1.1);
    EXPECT_EQ(ScaleSteps::invoiceFont().valueAt(6), 1.4);
    // A step past the end is held at the last one: 99 gives the same 1.6 that step 8 stands for.
    EXPECT_EQ(ScaleSteps::labelBarcode().valueAt(99), 1.6);
}

TEST(DesignSample, TheInvoiceFollowsNameContactAndDiscountSwitchesOnly) {
    InvoiceDesignSettings design;
    // A given header becomes the very first line; the next check leaves it empty and gets the
    // built-in title instead.
    EXPECT_EQ(DesignSample::invoice(design, u"فاتورة"_s, u"  شكرا  "_s).constFirst().text,
              u"فاتورة"_s);
    // Leaves the dividers out, so the expected lists hold only lines with wording and don't fix
    // where the separators go.
    const auto texts = [](const QList<SampleLine>& lines) {
        QStringList out;
        for (const SampleLine& line : lines) {
            if (line.kind != SampleLine::Kind::divider) out << line.text;
        }
        return out;
    };
    EXPECT_EQ(texts(DesignSample::invoice(design, QString(), u"  شكرا  "_s)),
              (QStringList{u"فاتورة بيع"_s, u"Dovrel Pos"_s, u"07700000000"_s, u"بغداد - العراق"_s,
                           u"Product A x2      25,000"_s, u"Product B x1      8,000"_s,
                           u"خصم: 2,000"_s, u"الإجمالي: 33,000"_s, u"شكرا"_s}));

    InvoiceDesignSettings bare = design;
    bare.showStoreName = bare.showPhone = bare.showAddress = bare.showDiscount = false;
    // The logo is on by default, so this chain sets all four switches to false.
    bare.showTax = bare.showCashier = bare.showBranch = bare.showLogo = !design.showLogo;
    // A footer of spaces is empty once trimmed and gives no line at all. The two products and the
    // total remain when the switches are off.
    EXPECT_EQ(texts(DesignSample::invoice(bare, u"X"_s, u"   "_s)),
              (QStringList{u"X"_s, u"Product A x2      25,000"_s, u"Product B x1      8,000"_s,
                           u"الإجمالي: 33,000"_s}));
    // Switches the sample does not show change nothing in it.
    InvoiceDesignSettings other = design;
    // Tax is off by default, so this chain sets all three switches to true.
    other.showTaxNumber = other.showBarcode = other.showTax = !design.showTax;
    other.fontScale = 1.4;
    other.paperSize = u"A4"_s;
    // Compares the complete lines, dividers included, so a change that the texts helper would hide
    // still counts.
    EXPECT_EQ(DesignSample::invoice(other, u"h"_s, u"f"_s), DesignSample::invoice(design, u"h"_s, u"f"_s));
}

TEST(DesignSample, TheLabelShowsItsChosenFieldsAndAStripAsTallAsTheBarcodeScale) {
    LabelDesignSettings label;
    // The category is off by default and has to be switched on to get its line, which comes
    // between the name and the price.
    label.showCategory = true;
    QStringList texts;
    for (const SampleLine& line : DesignSample::label(label)) texts << line.text;
    EXPECT_EQ(texts, (QStringList{u"منتج تجريبي"_s, u"مشروبات"_s, u"25,000 د.ع"_s}));
    // The barcode is not among the lines; its strip has a height of 48 times the scale, so 1.5
    // gives 72.
    EXPECT_EQ(DesignSample::labelBarcodeHeight(label), 48.0);
    label.barcodeScale = 1.5;
    EXPECT_EQ(DesignSample::labelBarcodeHeight(label), 72.0);

    label.showProductName = label.showCategory = label.showPrice = label.showBarcode = false;
    EXPECT_TRUE(DesignSample::label(label).isEmpty());
    // No barcode means no height at all, which a caller can tell from a strip of height zero.
    EXPECT_EQ(DesignSample::labelBarcodeHeight(label), std::nullopt);
}

TEST(SettingsOverview, CountsPrintersWithANameAndNamesTheStore) {
    PrinterSettings printers;
    EXPECT_EQ(SettingsOverview::configuredPrintersCount(printers), 0);
    EXPECT_EQ(SettingsOverview::printersSubtitle(0), u"تحتاج إعداد"_s);
    printers.mainPrinterName = u"Counter"_s;
    // Names are judged without their outer spaces, so this one is not counted and the result stays
    // 1.
    printers.labelPrinterName = u"   "_s;  // shown on its tile, but no printer
    EXPECT_EQ(SettingsOverview::configuredPrintersCount(printers), 1);
    EXPECT_EQ(SettingsOverview::printersSubtitle(1), u"جاهزة للطباعة"_s);

    StoreSettings store;
    store.storeName = u"   "_s;
    // The same rule for the store: a name made of spaces gives the text for a store without a
    // name.
    EXPECT_EQ(SettingsOverview::storeIdentity(store), u"غير معرف"_s);
    // The code is normalised before the lookup, so lower case finds its currency and an unknown
    // code is labelled as the dinar.
    EXPECT_EQ(SettingsOverview::currencyLabel(u"usd"_s), u"دولار أمريكي (USD)"_s);
    EXPECT_EQ(SettingsOverview::currencyLabel(u"XYZ"_s), u"دينار عراقي (IQD)"_s);
}

TEST(SettingsOverview, ThePillSaysAFailedSyncWhateverTheConnectionTestGave) {
    using Tone = SettingsPillState::Tone;
    // A failed sync wins even though the connection test passed. Without a failure, the row with a
    // passed test shows that result, and the rows without one describe the sync status itself.
    const struct {
        SyncRuntimeStatus status;
        bool connectionOk;
        SettingsPillState pill;
    } cases[] = {
        {SyncRuntimeStatus::failed, true, {u"فشل آخر مزامنة"_s, u"فشل"_s, Tone::orange}},
        {SyncRuntimeStatus::ready, true, {u"الاتصال سليم"_s, u"جاهز"_s, Tone::green}},
        {SyncRuntimeStatus::online, false, {u"الوضع الحالي"_s, u"متصل"_s, Tone::green}},
        {SyncRuntimeStatus::offline, false, {u"الوضع الحالي"_s, u"غير متصل"_s, Tone::grey}},
        {SyncRuntimeStatus::syncing, false, {u"الوضع الحالي"_s, u"جارٍ"_s, Tone::orange}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SettingsOverview::statePill(c.status, c.connectionOk), c.pill) << c.pill.value.toStdString();
    }
}

TEST(SettingsOverview, UpdateAndBackupCardsFollowTheirControllers) {
    // nullopt stands for no version found or no backup made yet, and each has its own text instead
    // of an empty one.
    EXPECT_EQ(SettingsOverview::updatesSubtitle(std::nullopt), u"لا يوجد فحص جديد"_s);
    EXPECT_EQ(SettingsOverview::updatesSubtitle(u"v1.0.29"_s), u"أحدث v1.0.29"_s);
    EXPECT_EQ(SettingsOverview::backupValue(std::nullopt), u"لم ينشأ"_s);
    // Only the date is shown, with month and day padded to two digits; one minute before midnight
    // still belongs to the 9th.
    EXPECT_EQ(SettingsOverview::backupValue(localTime(2026, 4, 9, 23, 59)), u"2026/04/09"_s);
    // Running wins over a message; without either it is ready on request.
    EXPECT_EQ(SettingsOverview::backupSubtitle(true, u"تم"_s), u"جارٍ إنشاء النسخة"_s);
    EXPECT_EQ(SettingsOverview::backupSubtitle(false, u"تم"_s), u"تم"_s);
    EXPECT_EQ(SettingsOverview::backupSubtitle(false, std::nullopt), u"جاهز عند الطلب"_s);
}

TEST(LocalImageHelper, ImportsAFileByItsContentAndSaysWhyWhenItCannot) {
    QTemporaryDir dir;
    // The upper-case extension is deliberate input: the copy is expected to end in lower-case
    // .png.
    const QString source = dir.filePath(u"Logo.PNG"_s);
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("png bytes");
    file.close();

    // Neither of these two folder levels exists yet, so the import has to create them.
    const QString folder = dir.filePath(u"appdata/images"_s);
    const QString copy = LocalImageHelper::importFile(source, folder);
    EXPECT_TRUE(copy.startsWith(folder + u'/'));
    EXPECT_TRUE(copy.endsWith(u".png"_s));
    QFile copied(copy);
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), "png bytes");
    // The same picture again reuses its copy; the original may go.
    EXPECT_EQ(LocalImageHelper::importFile(source, folder), copy);
    ASSERT_TRUE(QFile::remove(source));
    EXPECT_TRUE(LocalImageHelper::hasImage(copy));
    // Two imports of the same bytes left one file, so the second did not add a copy under another
    // name.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 1);

    // The source has to be read each time; an earlier copy in the folder does not stand in for a
    // missing file.
    EXPECT_THROW(LocalImageHelper::importFile(source, folder), std::runtime_error);
    QFile blocker(dir.filePath(u"file"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Puts the source back, so the next failure can only come from the target: its parent "file"
    // is a regular file, and no folder can be made below it.
    ASSERT_TRUE(QFile::copy(copy, source));
    EXPECT_THROW(LocalImageHelper::importFile(source, dir.filePath(u"file/images"_s)),
                 std::runtime_error);
}

// Picked by mistake (a video, a disk image): refused before it is read, and the reason is said.
TEST(LocalImageHelper, AFileTooLargeToBeAPictureIsRefusedUnread) {
    QTemporaryDir dir;
    QFile huge(dir.filePath(u"movie.png"_s));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // One byte past the limit, the smallest size that must be refused.
    ASSERT_TRUE(huge.resize(LocalImageHelper::kMaxImportBytes + 1));  // sparse: nothing written
    huge.close();
    const QString folder = dir.filePath(u"appdata/images"_s);
    try {
        LocalImageHelper::importFile(huge.fileName(), folder);
        // Reached only if nothing was thrown; without it, an accepted file would pass the try
        // block unnoticed.
        ADD_FAILURE() << "a file past the limit was taken";
    } catch (const ImageImportError& e) {
        EXPECT_TRUE(e.tooLarge());
        EXPECT_EQ(QString::fromUtf8(e.what()), u"الملف أكبر من أن يكون صورة (الحد 20 ميغابايت)"_s);
    }
    // The refusal comes before the target folder is created, so a rejected file leaves nothing
    // behind.
    EXPECT_FALSE(QDir(folder).exists());
}

}  // namespace
}  // namespace dovrel
