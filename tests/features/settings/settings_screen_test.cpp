/*
 * Drives the settings screen through simulated clicks and typing, then compares three things: what
 * the database holds, what the snack bar says and what the widgets show. The fixture swaps the
 * process-wide printing service for a fake, and each test builds the screen through open() once
 * its starting settings are in place. Widgets are then reached by selecting a section and looking
 * parts up by object name. Values stored ahead of open() are followed by an invalidate of their
 * provider or saved through the provider itself, so the screen reads them. One test opens the
 * sales counter instead, to see a saved currency take effect there.
 */
#include "core/i18n/translator_provider.h"
#include "core/platform/pdf_page_renderer.h"
#include "core/platform/platform_services.h"
#include "core/theme/app_theme.h"
#include "core/utils/local_image_helper.h"
#include "core/widgets/local_image_box.h"
#include "core/widgets/switch_row.h"
#include "core/widgets/toggle_switch.h"
#include "features/pos/presentation/pos_product_model.h"
#include "features/pos/presentation/pos_screen.h"
#include "features/sales_invoice/sales_store_fixture.h"
#include "features/settings/application/settings_providers.h"
#include "features/settings/data/printer_settings_table.h"
#include "features/settings/domain/settings_sections.h"
#include "features/settings/presentation/design_sample_box.h"
#include "features/settings/presentation/invoice_design_section.h"
#include "features/settings/presentation/label_design_section.h"
#include "features/settings/presentation/printer_choice_dialog.h"
#include "features/settings/presentation/printer_picker_tile.h"
#include "features/settings/presentation/printers_settings_section.h"
#include "features/settings/presentation/settings_navigation.h"
#include "features/settings/presentation/settings_quick_card.h"
#include "features/settings/presentation/settings_scale_slider.h"
#include "features/settings/presentation/settings_screen.h"
#include "features/settings/presentation/settings_state_pill.h"
#include "features/settings/presentation/store_settings_section.h"
#include "features/sync/application/sync_payload_applier.h"
#include "shared/widgets/snack_bar.h"
#include "support/fake_printing_service.h"
#include "support/widget_driving.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QTest>


namespace dovrel {
namespace {

using namespace Qt::Literals::StringLiterals;
using Json = nlohmann::ordered_json;

// Holds the screen under test and the fake printing service, with helpers for reaching widgets and
// reading back stored values. The container, the database and the file environment come from the
// base fixture, so they outlive the members declared here.
class SettingsScreenTest : public test::SalesStoreTest {
protected:
    void SetUp() override {
        AppTheme::applyLightTheme(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        // Right to left puts a switch row's title at its right end, which the click on a row's
        // title below counts on.
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        // The platform services are shared by the whole process, so the earlier printing service
        // is kept here for TearDown to put back.
        previousPrinting_ = platform().printing;
        // The picker tests rely on this order and count: row 0 is Counter, row 1 is Kitchen, and
        // the dialog must list exactly two.
        printing->printers = {{u"Counter"_s, u"usb://counter"_s, true},
                              {u"Kitchen"_s, u"socket://10.0.0.9"_s, false}};
        platform().printing = printing;
    }
    // The screen goes first, while the fake is still installed, so its widgets are not torn down
    // against a different printing service.
    void TearDown() override {
        screen.reset();
        platform().printing = previousPrinting_;
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }

    // Replaces the screen of an earlier call. The new one is built before the old one is
    // destroyed, and pointers into the old screen's sections dangle afterwards, so they must be
    // fetched again. The default width gives the side list; the last test narrows the window to
    // 1100 and gets the chips.
    SettingsScreen& open(QSize size = {1366, 768}) {
        screen = std::make_unique<SettingsScreen>(*container);
        screen->resize(size);
        screen->show();
        return *screen;
    }
    // Selects the section before returning it, so the call also changes what is on screen; some
    // tests call it for that effect alone. The result is null when the section is not a T, and
    // callers do not check for that.
    template <typename T>
    T* sectionOf(SettingsSection section) {
        screen->select(static_cast<int>(section));
        return dynamic_cast<T*>(screen->section(section));
    }
    // Finds the first descendant with this object name and type. A missing widget is recorded with
    // EXPECT, since ASSERT cannot be used in a function that returns a value; the null still goes
    // back to the caller, which then dereferences it.
    template <typename T>
    T* part(QWidget* root, const char* name) {
        T* found = root->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void click(QWidget* root, const char* name) {
        QTest::mouseClick(part<QPushButton>(root, name), Qt::LeftButton);
    }
    // Acts as a user picking an entry. QComboBox emits activated only for user interaction, so
    // setCurrentIndex alone would not reach a handler of that signal. The index is set first so
    // that a handler reading the current entry sees the new one. A failed findData or findText
    // gives -1, which clears the selection.
    static void choose(QComboBox* box, int index) {
        box->setCurrentIndex(index);
        Q_EMIT box->activated(index);
    }
    QString snack() const { return screen->snackBar()->text(); }
    // The switch rows of a section, top to bottom: the title, then " / " and the subtitle when
    // there is one.
    QStringList switchRows(SettingsSection section) const {
        QStringList rows;
        // The cast needs the object name "switchRow" to be kept for SwitchRow widgets. The order
        // is that of the object tree, not of positions on screen, so the two agree as long as rows
        // are created from top to bottom.
        for (QWidget* w : screen->section(section)->findChildren<QWidget*>(u"switchRow"_s)) {
            const auto* row = static_cast<SwitchRow*>(w);
            rows << (row->subtitle().isEmpty() ? row->title()
                                               : row->title() + u" / "_s + row->subtitle());
        }
        return rows;
    }
    // Reads the printer settings from the database on each call, so a check sees what was written
    // and not what a provider holds in memory. The label role is given by name alone.
    Json storedPrinters() {
        const PrinterSettings p = loadPrinterSettings(*db);
        return Json{{"main", p.mainPrinterName.toStdString()},
                    {"main_url", p.mainPrinterUrl.toStdString()},
                    {"kitchen", p.kitchenPrinterName.toStdString()},
                    {"kitchen_url", p.kitchenPrinterUrl.toStdString()},
                    {"label", p.labelPrinterName.toStdString()},
                    {"paper", p.paperSize.toStdString()},
                    {"auto", p.autoPrint},
                    {"kitchen_print", p.kitchenPrint},
                    {"header", p.receiptHeader.toStdString()},
                    {"footer", p.receiptFooter.toStdString()}};
    }
    // Writes a 40 by 20 red picture in the format its extension names and returns the full path.
    // The name may hold a folder, as in "Pictures/shop.png"; the folder is made first because
    // QImage::save does not create one.
    QString writeImage(const QString& name) {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString path = env.path(name);
        EXPECT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        EXPECT_TRUE(image.save(path));
        return path;
    }

    // Shared with the platform services, so a test can change the fake's behaviour after SetUp has
    // installed it, and the fake stays alive when a test resets the platform's own pointer.
    std::shared_ptr<test::FakePrintingService> printing =
        std::make_shared<test::FakePrintingService>();
    std::shared_ptr<PrintingService> previousPrinting_;
    // Empty until open() is called, which leaves a test free to store settings for the screen to
    // read as it is built.
    std::unique_ptr<SettingsScreen> screen;
};

TEST_F(SettingsScreenTest, TheStoreSectionSavesItsTypedFieldsTrimmedAndKeepsThemAcrossSections) {
    open();
    auto* identity = sectionOf<StoreSettingsSection>(SettingsSection::store);
    test::retype(part<QLineEdit>(identity, "storeName"), u"  Nour Market "_s);
    test::retype(part<QLineEdit>(identity, "storePhone"), u" 07811112222"_s);
    test::retype(part<QLineEdit>(identity, "storeAddress"), u"Karrada St 12  "_s);
    test::retype(part<QLineEdit>(identity, "storeEmail"), u"shop@example.test"_s);
    auto* currency = part<QComboBox>(identity, "storeCurrency");
    EXPECT_EQ(currency->currentData().toString(), u"IQD"_s);
    // Looked up by currency code, not by the Arabic text the box displays.
    choose(currency, currency->findData(u"USD"_s));

    // Typed and chosen, not saved: nothing stored, and the card shows the stored currency.
    EXPECT_EQ(stored("store_currency"), Json());
    EXPECT_EQ(screen->quickCard(0)->subtitle(), u"دينار عراقي (IQD)"_s);
    // Leaving the section and coming back must not rebuild or reload it: the same identity pointer
    // is read afterwards, and the typed name still has its blanks because trimming waits for the
    // save.
    screen->select(static_cast<int>(SettingsSection::invoice));
    screen->select(static_cast<int>(SettingsSection::store));
    EXPECT_EQ(part<QLineEdit>(identity, "storeName")->text(), u"  Nour Market "_s);

    click(identity, "storeSave");
    EXPECT_EQ(snack(), u"تم حفظ معلومات المتجر."_s);
    EXPECT_EQ(stored("store_name"), "Nour Market");
    EXPECT_EQ(stored("store_phone"), "07811112222");
    EXPECT_EQ(stored("store_address"), "Karrada St 12");
    EXPECT_EQ(stored("store_email"), "shop@example.test");
    EXPECT_EQ(stored("store_currency"), "USD");
    // The logo was not touched here, yet after the save its path reads as the built-in picture's
    // asset path.
    EXPECT_EQ(stored("store_logo_path"), "asset:assets/branding/icondovrel.png");
    EXPECT_EQ(screen->quickCard(0)->value(), u"Nour Market"_s);
    EXPECT_EQ(screen->quickCard(0)->subtitle(), u"دولار أمريكي (USD)"_s);

    // A name of blanks is stored empty and the card says the store is unnamed.
    test::retype(part<QLineEdit>(identity, "storeName"), u"   "_s);
    click(identity, "storeSave");
    // Empty text is a different outcome from the null Json() seen before the first save: the
    // setting now has a value, and that value is blank.
    EXPECT_EQ(stored("store_name"), "");
    EXPECT_EQ(screen->quickCard(0)->value(), u"غير معرف"_s);
}

// Saves the currency on the settings screen, closes it and builds the sales counter on the same
// container, so the price can only follow what was saved.
TEST_F(SettingsScreenTest, AChosenCurrencyChangesTheCounterPrices) {
    open();
    auto* identity = sectionOf<StoreSettingsSection>(SettingsSection::store);
    auto* currency = part<QComboBox>(identity, "storeCurrency");
    choose(currency, currency->findData(u"USD"_s));
    click(identity, "storeSave");
    screen.reset();

    // Declared before the counter so that it is destroyed after it: the provider below hands out a
    // plain pointer to this local object and does not own it.
    Translator translator{env.path(u"lang.ini"_s)};
    translator.initialize();
    container->overrideWith(translatorProvider, [&translator](ProviderContainer&) {
        return std::make_unique<Translator*>(&translator);
    });
    PosScreen counter(*container);
    counter.resize(1366, 768);
    QAbstractItemModel* products = counter.grid()->model();
    ASSERT_GT(products->rowCount(), 0);
    const QString price = products->index(0, 0).data(PosProductModel::PriceRole).toString();
    // The first product is enough: a dollar price carries the sign and two decimals, here ".00".
    EXPECT_TRUE(price.contains(u'$')) << price.toStdString();
    EXPECT_TRUE(price.contains(u".00"_s)) << price.toStdString();
}

TEST_F(SettingsScreenTest, TheLogoIsCopiedIntoTheAppDataAndSavedAlone) {
    open();
    auto* identity = sectionOf<StoreSettingsSection>(SettingsSection::store);
    // The built-in picture counts as an image, so the button offers to change the logo rather than
    // to upload one, even before the store has its own.
    EXPECT_EQ(identity->logoBox()->content(), LocalImageBox::Content::Image);
    EXPECT_EQ(part<QPushButton>(identity, "storeLogoUpload")->text(), u"تغيير"_s);

    // A cancelled dialog changes nothing and says nothing.
    env.fileDialogs().nextPath.reset();
    click(identity, "storeLogoUpload");
    EXPECT_EQ(snack(), QString());

    const QString picked = writeImage(u"Pictures/shop.png"_s);
    // Typed and left unsaved, so the check on store_name below can show that taking a logo writes
    // the logo alone.
    test::retype(part<QLineEdit>(identity, "storeName"), u"Unsaved"_s);
    env.fileDialogs().nextPath = picked;
    click(identity, "storeLogoUpload");
    EXPECT_EQ(snack(), u"تم تحديث شعار المتجر."_s);
    EXPECT_EQ(env.fileDialogs().lastExtensions,
              (QStringList{u"bmp"_s, u"gif"_s, u"jpeg"_s, u"jpg"_s, u"png"_s, u"webp"_s}));
    const QString logo = QString::fromStdString(stored("store_logo_path").get<std::string>());
    // The stored path lies in the images folder of the app data, not where the user picked the
    // file.
    EXPECT_TRUE(logo.startsWith(QDir(env.appDataFolder()).filePath(u"images/"_s))) << logo.toStdString();
    EXPECT_EQ(stored("store_name"), "Dovrel Pos");  // the typed name waits for its button
    // With the picked file gone, a logo that still shows can only come from the copy.
    ASSERT_TRUE(QFile::remove(picked));
    EXPECT_EQ(identity->logoBox()->content(), LocalImageBox::Content::Image);
    EXPECT_EQ(identity->logoBox()->shownPath(), logo);

    // Saving the store with a logo of its own turns the invoice's logo on.
    InvoiceDesignSettings hidden;
    // The invoice's logo is switched off first, so a true value after the save must come from
    // saving the store.
    hidden.showLogo = false;
    ASSERT_TRUE(container->read(invoiceDesignSettingsProvider).save(hidden));
    click(identity, "storeSave");
    EXPECT_EQ(stored("invoice_show_logo"), true);

    click(identity, "storeLogoRemove");
    EXPECT_EQ(snack(), u"تم حذف شعار المتجر."_s);
    EXPECT_EQ(stored("store_logo_path"), "");
    EXPECT_EQ(identity->logoBox()->content(), LocalImageBox::Content::Placeholder);
    EXPECT_EQ(part<QPushButton>(identity, "storeLogoUpload")->text(), u"رفع شعار"_s);
    EXPECT_FALSE(part<QPushButton>(identity, "storeLogoRemove")->isEnabled());
    // Without a logo of its own, a save leaves the invoice's logo switch alone.
    ASSERT_TRUE(container->read(invoiceDesignSettingsProvider).save(hidden));
    click(identity, "storeSave");
    EXPECT_EQ(stored("invoice_show_logo"), false);
}

// Offers a file one byte over the import limit and checks that the refusal leaves the stored path
// as it was and creates no images folder in the app data.
TEST_F(SettingsScreenTest, ALogoTooLargeToBeAPictureIsRefusedAndSaid) {
    open();
    auto* identity = sectionOf<StoreSettingsSection>(SettingsSection::store);
    const Json before = stored("store_logo_path");
    QFile huge(env.path(u"Pictures/huge.png"_s));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(huge).path()));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // Resizing gives the file its length without writing a picture into it. The message checked
    // below names the size limit, so the file is refused for its size and not for its missing
    // image data.
    ASSERT_TRUE(huge.resize(LocalImageHelper::kMaxImportBytes + 1));
    huge.close();
    env.fileDialogs().nextPath = huge.fileName();
    click(identity, "storeLogoUpload");
    EXPECT_EQ(snack(), u"تعذر حفظ شعار المتجر: الملف أكبر من أن يكون صورة (الحد 20 ميغابايت)"_s);
    EXPECT_EQ(stored("store_logo_path"), before);
    EXPECT_FALSE(QDir(QDir(env.appDataFolder()).filePath(u"images"_s)).exists());
}

// Makes writes to one settings table fail once the screen is open, then tries the store button,
// the logo upload and an invoice switch; each has its own failure message.
TEST_F(SettingsScreenTest, AFailedSaveSaysSoAndShowsNoConfirmation) {
    open();
    auto* identity = sectionOf<StoreSettingsSection>(SettingsSection::store);
    refuseWritesTo(u"settings_pos"_s);
    click(identity, "storeSave");
    EXPECT_EQ(snack(), u"تعذر حفظ معلومات المتجر."_s);
    // A picture taken but not stored is said in Arabic only: the database's words go to the log.
    const Json logoBefore = stored("store_logo_path");
    env.fileDialogs().nextPath = writeImage(u"Pictures/shop.png"_s);
    click(identity, "storeLogoUpload");
    const QString said = snack();
    EXPECT_TRUE(said.startsWith(u"تعذر حفظ شعار المتجر"_s)) << said.toStdString();
    // One Latin letter is enough to fail, since the database's error text would bring some into an
    // otherwise Arabic message.
    EXPECT_FALSE(said.contains(QRegularExpression(u"[A-Za-z]"_s))) << said.toStdString();
    EXPECT_EQ(stored("store_logo_path"), logoBefore);
    auto* design = sectionOf<InvoiceDesignSection>(SettingsSection::invoice);
    // This switch saves as soon as it is clicked, so no save button is needed to reach the
    // failure.
    QTest::mouseClick(part<QPushButton>(design, "invoiceShowTax"), Qt::LeftButton);
    EXPECT_EQ(snack(), u"تعذر حفظ إعدادات الفاتورة."_s);
}

TEST_F(SettingsScreenTest, TheInvoiceSwitchesSaveAtOnceAndTheSampleFollowsThem) {
    store("invoice_paper_size", "110mm");
    // Drops settings the provider may already have read, so the screen starts from the paper size
    // stored just above.
    container->invalidate(invoiceDesignSettingsProvider);
    open();
    auto* design = sectionOf<InvoiceDesignSection>(SettingsSection::invoice);
    auto* paper = part<QComboBox>(design, "invoicePaperSize");
    EXPECT_EQ(paper->currentIndex(), -1);  // stored, but none of the choices
    choose(paper, paper->findText(u"A4"_s));
    EXPECT_EQ(stored("invoice_paper_size"), "A4");

    // Taken as a copy before the switch is clicked, so the discount line is known to have been
    // there.
    const QStringList sample = design->sample()->texts();
    EXPECT_TRUE(sample.contains(u"خصم: 2,000"_s));
    QTest::mouseClick(part<QPushButton>(design, "invoiceShowDiscount"), Qt::LeftButton);
    EXPECT_EQ(stored("invoice_show_discount"), false);
    EXPECT_FALSE(design->sample()->texts().contains(u"خصم: 2,000"_s));
    // Hiding the discount line leaves the total at 33,000: the switch changes what is printed, not
    // the sum.
    EXPECT_TRUE(design->sample()->texts().contains(u"الإجمالي: 33,000"_s));
    const QStringList beforeTax = design->sample()->texts();
    // The tax number is stored but has no line in the sample, so the texts must be the same before
    // and after.
    QTest::mouseClick(part<QPushButton>(design, "invoiceShowTaxNumber"), Qt::LeftButton);
    EXPECT_EQ(stored("invoice_show_tax_number"), true);
    EXPECT_EQ(design->sample()->texts(), beforeTax);
    QTest::mouseClick(part<QPushButton>(design, "invoiceShowStoreName"), Qt::LeftButton);
    EXPECT_FALSE(design->sample()->texts().contains(u"Dovrel Pos"_s));

    part<SettingsScaleSlider>(design, "invoiceFontScale")->slider()->setValue(4);
    // The slider counts whole steps, and position 4 is stored as 1.2. The comparison is exact, so
    // a sum with a rounding tail, such as 1.2000000000000002, would fail.
    EXPECT_EQ(stored("invoice_font_scale"), 1.2);

    test::retype(part<QLineEdit>(design, "invoiceHeader"), QString());
    test::retype(part<QLineEdit>(design, "invoiceFooter"), u"   "_s);
    // The sample follows the fields while they are being typed. An empty header and a footer of
    // blanks leave no line behind, so it begins with the invoice title and ends with the total.
    EXPECT_EQ(design->sample()->texts().constFirst(), u"فاتورة بيع"_s);
    EXPECT_EQ(design->sample()->texts().constLast(), u"الإجمالي: 33,000"_s);
    click(design, "invoiceSave");
    EXPECT_EQ(snack(), u"تم حفظ إعدادات الفاتورة."_s);
    EXPECT_EQ(stored("invoice_header_text"), "");
    EXPECT_EQ(stored("invoice_footer_text"), "");
    EXPECT_EQ(stored("invoice_show_discount"), false);  // the button keeps the switches
}

TEST_F(SettingsScreenTest, TheLabelSectionSavesAtOnceAndShowsTheLabelPrinter) {
    store("label_size", "60x40");
    container->invalidate(labelDesignSettingsProvider);
    // A printer name made of two blanks tests two views of one value: the quick card counts it as
    // no printer at all, while the section prints the name as stored.
    ASSERT_TRUE(container->read(printerSettingsProvider)
                    .save(PrinterSettings{}.copyWith({.labelPrinterName = u"  "_s})));
    open();
    auto* label = sectionOf<LabelDesignSection>(SettingsSection::label);
    // Three blanks follow the colon: one from the caption and two from the stored name.
    EXPECT_EQ(part<QLabel>(label, "labelPrinter")->text(), u"الطابعة الحالية:   "_s);
    EXPECT_EQ(screen->quickCard(1)->value(), u"0"_s);
    EXPECT_EQ(screen->quickCard(1)->subtitle(), u"تحتاج إعداد"_s);
    auto* size = part<QComboBox>(label, "labelSize");
    // "60x40" is not among the sizes offered, so nothing is selected; the box does not fall back
    // to its first entry.
    EXPECT_EQ(size->currentIndex(), -1);
    choose(size, size->findText(u"40x20"_s));
    EXPECT_EQ(stored("label_size"), "40x20");
    EXPECT_EQ(stored("label_columns"), 2);  // the size alone changes

    EXPECT_EQ(label->sample()->barcodeHeight(), 48);
    // The sliders go without captions; a value shows only while its slider is dragged.
    for (const QString& caption : {u"حجم الخط"_s, u"حجم الباركود"_s}) {
        for (QLabel* l : label->findChildren<QLabel*>()) EXPECT_NE(l->text(), caption);
    }
    auto* barcodeScale = part<SettingsScaleSlider>(label, "labelBarcodeScale");
    EXPECT_FALSE(barcodeScale->showsValue());
    // Stands for pressing the handle. The value is shown between this call and the matching
    // release, so the text has to be read before setSliderDown(false).
    barcodeScale->slider()->setSliderDown(true);
    EXPECT_TRUE(barcodeScale->showsValue());
    barcodeScale->slider()->setValue(7);
    EXPECT_EQ(barcodeScale->valueText(), u"1.5"_s);
    barcodeScale->slider()->setSliderDown(false);
    EXPECT_FALSE(barcodeScale->showsValue());
    EXPECT_EQ(stored("label_barcode_scale"), 1.5);
    // Position 7 is a scale of 1.5, and the bars grow with it: 48 × 1.5 = 72.
    EXPECT_EQ(label->sample()->barcodeHeight(), 72);

    for (const char* name : {"labelShowProductName", "labelShowPrice", "labelShowBarcode"}) {
        QTest::mouseClick(part<QPushButton>(label, name), Qt::LeftButton);
    }
    EXPECT_EQ(stored("label_show_product_name"), false);
    EXPECT_EQ(stored("label_show_barcode"), false);
    EXPECT_TRUE(label->sample()->texts().isEmpty());
    // A hidden barcode has no height at all, which the sample reports as nullopt rather than 0.
    EXPECT_EQ(label->sample()->barcodeHeight(), std::nullopt);
}

// Compares the complete list of rows in four sections, so adding, renaming or reordering a switch
// there means updating this test. It also makes sure that no plain check box is left beside them.
TEST_F(SettingsScreenTest, EveryOnOffSettingOfTheSectionsIsASwitchRowWithItsTitle) {
    open();
    EXPECT_EQ(switchRows(SettingsSection::pos),
              (QStringList{u"إدخال مبيعات POS ضمن الوارد اليومي"_s,
                           u"احتساب الفواتير الآجلة ضمن الوارد"_s,
                           u"إدخال الصرفيات والمشتريات في الملخص اليومي"_s,
                           u"السماح بالبيع بالسالب"_s,
                           u"الانتقال مباشرة إلى الكمية بعد إضافة المنتج / يحدد سطر المنتج ويركز "
                           u"فورًا على حقل الكمية لتسريع عمل الكاشير."_s}));
    EXPECT_EQ(switchRows(SettingsSection::system), QStringList{u"تفعيل التنبيهات"_s});
    EXPECT_EQ(switchRows(SettingsSection::updates),
              QStringList{u"البحث التلقائي عن التحديثات / يفحص البرنامج وجود إصدار أحدث عند "
                          u"فتحه ويعرضه للتنزيل من داخل النظام."_s});
    EXPECT_EQ(switchRows(SettingsSection::printers),
              (QStringList{u"طباعة تلقائية بعد الحفظ"_s, u"تفعيل طباعة المطبخ"_s}));
    for (const SettingsSection section : {SettingsSection::pos, SettingsSection::system,
                                          SettingsSection::updates, SettingsSection::printers}) {
        EXPECT_TRUE(screen->section(section)->findChildren<QCheckBox*>().isEmpty())
            << static_cast<int>(section);
    }
    // A click on a row's title turns its setting, as the switch does.
    screen->select(static_cast<int>(SettingsSection::pos));
    // The section was only just selected; its layout must be done before the row's width and
    // height are used for the click position.
    test::settle();
    // The toggle is found by name and its direct parent taken as the row, so the cast fails to
    // hold if another widget is put between them.
    auto* row = static_cast<SwitchRow*>(
        part<ToggleSwitch>(screen->section(SettingsSection::pos), "posIncludeCredit")->parentWidget());
    // Aims 20 pixels in from the right edge at half height, where the right-to-left layout puts
    // the title; a row 600 by 48 would be hit at (580, 24). The default click position, the
    // centre, might miss the title.
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() - 20, row->height() / 2));
    EXPECT_EQ(stored("include_credit_sales_in_daily_income"), true);
    EXPECT_TRUE(row->toggle()->isChecked());
}

TEST_F(SettingsScreenTest, CounterSwitchesAndSystemPreferencesSaveTheirOwnFields) {
    // Neither value is chosen on screen here: "fr" is not an offered language and must show as no
    // selection, and "dark" must come through the section's save unchanged.
    store("system_theme_mode", "dark");
    store("system_language_code", "fr");
    container->invalidate(systemPreferencesProvider);
    open();
    QWidget* pos = screen->section(SettingsSection::pos);
    screen->select(static_cast<int>(SettingsSection::pos));
    auto* negative = part<ToggleSwitch>(pos, "posAllowNegative");
    EXPECT_FALSE(negative->isChecked());
    negative->click();
    EXPECT_EQ(stored("allow_negative_stock_sales"), true);
    EXPECT_EQ(stored("include_pos_sales_in_daily_income"), true);
    // The provider's state has to change along with the database, because other code reads the
    // setting from there.
    EXPECT_TRUE(container->read(operationalSettingsProvider).state().allowNegativeStockSales);
    part<ToggleSwitch>(pos, "posFocusQuantity")->click();
    EXPECT_EQ(stored("focus_quantity_after_adding_product"), false);
    // The counter switches save silently; a confirmation is expected only from the system
    // section's button below.
    EXPECT_EQ(snack(), QString());

    QWidget* system = screen->section(SettingsSection::system);
    screen->select(static_cast<int>(SettingsSection::system));
    auto* language = part<QComboBox>(system, "systemLanguage");
    EXPECT_EQ(language->currentIndex(), -1);
    choose(language, language->findData(u"en"_s));
    EXPECT_EQ(stored("system_language_code"), "en");
    auto* date = part<QComboBox>(system, "systemDateFormat");
    choose(date, date->findText(u"dd/MM/yyyy"_s));
    part<ToggleSwitch>(system, "systemNotifications")->click();
    test::retype(part<QLineEdit>(system, "systemWelcome"), u"   "_s);
    click(system, "systemSave");
    EXPECT_EQ(snack(), u"تم حفظ إعدادات النظام."_s);
    EXPECT_EQ(stored("system_welcome_message"), "");
    EXPECT_EQ(stored("system_date_format"), "dd/MM/yyyy");
    EXPECT_EQ(stored("system_notifications_enabled"), false);
    EXPECT_EQ(stored("system_language_code"), "en");
    EXPECT_EQ(stored("system_theme_mode"), "dark");
}

// A download that brings the server's settings while the screen is open: the fields the user
// did not touch show what is stored, and a save writes that plus the user's own edit.
TEST_F(SettingsScreenTest, AfterADownloadTheSectionsShowWhatIsStoredAndASaveKeepsIt) {
    open();
    auto* identity = sectionOf<StoreSettingsSection>(SettingsSection::store);
    // The phone is an edit that the download does not touch, while the footer typed below is one
    // that the download also brings a value for. Both must survive.
    test::retype(part<QLineEdit>(identity, "storePhone"), u"0781"_s);
    auto* system = sectionOf<QWidget>(SettingsSection::system);
    auto* design = sectionOf<InvoiceDesignSection>(SettingsSection::invoice);
    test::retype(part<QLineEdit>(design, "invoiceFooter"), u"تذييلي"_s);

    SyncPayload download;
    download.settings = {{"store_name", "متجر الخادم"},
                         {"store_email", "server@shop.iq"},
                         {"store_currency", "USD"},
                         {"system_welcome_message", "أهلا من الخادم"},
                         {"invoice_header_text", "ترويسة الخادم"},
                         {"invoice_footer_text", "تذييل الخادم"}};
    // Applied through the container the open screen was built on, so its sections have to pick up
    // the new values without being reopened.
    applySyncPayload(*container, download);

    EXPECT_EQ(part<QLineEdit>(identity, "storeName")->text(), u"متجر الخادم"_s);
    EXPECT_EQ(part<QLineEdit>(identity, "storeEmail")->text(), u"server@shop.iq"_s);
    EXPECT_EQ(part<QLineEdit>(identity, "storePhone")->text(), u"0781"_s);
    EXPECT_EQ(part<QComboBox>(identity, "storeCurrency")->currentData().toString(), u"USD"_s);
    EXPECT_EQ(part<QLineEdit>(system, "systemWelcome")->text(), u"أهلا من الخادم"_s);
    EXPECT_EQ(part<QLineEdit>(design, "invoiceHeader")->text(), u"ترويسة الخادم"_s);
    // Here the two sides collide: the server sent a footer, but the user had already typed one, so
    // the field keeps the user's text and the save below stores it.
    EXPECT_EQ(part<QLineEdit>(design, "invoiceFooter")->text(), u"تذييلي"_s);

    // Called only to bring the store section back to the front before its button is clicked; the
    // same goes for the two calls further down.
    sectionOf<StoreSettingsSection>(SettingsSection::store);
    click(identity, "storeSave");
    EXPECT_EQ(snack(), u"تم حفظ معلومات المتجر."_s);
    EXPECT_EQ(stored("store_name"), "متجر الخادم");
    EXPECT_EQ(stored("store_email"), "server@shop.iq");
    EXPECT_EQ(stored("store_currency"), "USD");
    EXPECT_EQ(stored("store_phone"), "0781");
    sectionOf<QWidget>(SettingsSection::system);
    click(system, "systemSave");
    EXPECT_EQ(stored("system_welcome_message"), "أهلا من الخادم");
    sectionOf<QWidget>(SettingsSection::invoice);
    click(design, "invoiceSave");
    EXPECT_EQ(stored("invoice_header_text"), "ترويسة الخادم");
    EXPECT_EQ(stored("invoice_footer_text"), "تذييلي");
}

TEST_F(SettingsScreenTest, ThePrintersSectionPicksEachRoleAndSavesTheReceiptTexts) {
    open();
    auto* section = sectionOf<PrintersSettingsSection>(SettingsSection::printers);
    // The printer list arrives after the screen is built, and the button is enabled once there is
    // something to choose from, so the test waits for up to five seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return section->mainTile()->chooseButton()->isEnabled(); }, 5000));
    EXPECT_EQ(section->mainTile()->shownName(), u"لم يتم الاختيار بعد"_s);

    // Chooses a printer for one role through the dialog. An ASSERT in here leaves the lambda and
    // not the test, so the checks after a failed pick still run.
    const auto pick = [&](PrinterPickerTile* tile, int row) {
        // The click has to return before the dialog can be handled, so the dialog must open
        // without running an event loop of its own.
        QTest::mouseClick(tile->chooseButton(), Qt::LeftButton);
        auto* dialog = test::openDialog<PrinterChoiceDialog>(screen.get(), u"printerChoiceDialog"_s);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), u"اختيار الطابعة"_s);
        ASSERT_EQ(dialog->list()->count(), 2);
        EXPECT_EQ(dialog->list()->item(1)->text(), u"Kitchen"_s);
        // Emitted by hand in place of a double click or the Enter key on the entry.
        Q_EMIT dialog->list()->itemActivated(dialog->list()->item(row));
        test::settle();
    };
    pick(section->kitchenTile(), 1);
    EXPECT_EQ(storedPrinters()["kitchen"], "Kitchen");
    EXPECT_EQ(storedPrinters()["kitchen_url"], "socket://10.0.0.9");
    // The kitchen is picked first so that the empty main printer shows the choice went to one role
    // alone.
    EXPECT_EQ(storedPrinters()["main"], "");
    pick(section->mainTile(), 0);
    pick(section->labelTile(), 0);
    EXPECT_EQ(storedPrinters()["main"], "Counter");
    EXPECT_EQ(storedPrinters()["main_url"], "usb://counter");
    EXPECT_EQ(storedPrinters()["kitchen"], "Kitchen");  // the other roles keep theirs
    EXPECT_EQ(storedPrinters()["label"], "Counter");
    EXPECT_EQ(section->mainTile()->shownName(), u"Counter"_s);
    // The card counts roles, not devices: Counter serves both main and label, Kitchen serves the
    // third, which makes 3 from two printers.
    EXPECT_EQ(screen->quickCard(1)->value(), u"3"_s);
    EXPECT_EQ(screen->quickCard(1)->subtitle(), u"جاهزة للطباعة"_s);

    // Closing the dialog without a choice changes nothing.
    QTest::mouseClick(section->mainTile()->chooseButton(), Qt::LeftButton);
    test::openDialog<PrinterChoiceDialog>(screen.get(), u"printerChoiceDialog"_s)->reject();
    test::settle();
    EXPECT_EQ(storedPrinters()["main"], "Counter");

    auto* paper = part<QComboBox>(section, "printerPaperSize");
    choose(paper, paper->findText(u"58mm"_s));
    part<ToggleSwitch>(section, "printerAutoPrint")->click();
    part<ToggleSwitch>(section, "printerKitchenPrint")->click();
    EXPECT_EQ(storedPrinters()["paper"], "58mm");
    EXPECT_EQ(storedPrinters()["auto"], true);
    EXPECT_EQ(storedPrinters()["kitchen_print"], true);

    test::retype(part<QLineEdit>(section, "receiptHeader"), u" Nour "_s);
    test::retype(part<QLineEdit>(section, "receiptFooter"), u"   "_s);
    EXPECT_EQ(storedPrinters()["header"], "Dovrel Pos");  // only the button stores them
    click(section, "printerSave");
    EXPECT_EQ(snack(), u"تم حفظ إعدادات الطباعة."_s);
    // The blanks around the header are cut on saving, and a footer of blanks becomes empty.
    EXPECT_EQ(storedPrinters()["header"], "Nour");
    EXPECT_EQ(storedPrinters()["footer"], "");
    EXPECT_EQ(storedPrinters()["paper"], "58mm");
}

// Whatever the stored paper, the page is one page of an 80 mm roll through the print dialog.
TEST_F(SettingsScreenTest, TheTestPageGoesThroughTheDialogOnAnEightyMillimetreRoll) {
    ASSERT_TRUE(container->read(printerSettingsProvider)
                    .save(PrinterSettings{}.copyWith(
                        {.paperSize = u"58mm"_s,
                         .receiptHeader = u"سوبرماركت النور للمواد الغذائية والمنزلية"_s,
                         .receiptFooter = u"شكراً لتسوقكم معنا، نرجو الاحتفاظ بالفاتورة"_s})));
    open();
    auto* section = sectionOf<PrintersSettingsSection>(SettingsSection::printers);
    test::retype(part<QLineEdit>(section, "receiptHeader"), u"Typed only"_s);
    click(section, "printerTestPage");
    // An ASSERT, because the lines below read the first job and need it to exist.
    ASSERT_EQ(printing->dialogJobs().size(), 1);
    // The page itself, to be looked at, when asked.
    if (const QString folder = qEnvironmentVariable("DOVREL_KEEP_PICTURES"); !folder.isEmpty()) {
        QDir().mkpath(folder);
        QFile kept(folder + u"/printer_test_page.pdf"_s);
        ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
        kept.write(printing->dialogJobs().constFirst().pdf);
    }
    // Jobs sent straight to a printer are recorded apart from those shown in the dialog; the test
    // page must use the dialog alone.
    EXPECT_TRUE(printing->jobs().isEmpty());
    EXPECT_EQ(printing->dialogJobs().constFirst().jobName, PrintingService::defaultJobName);
    EXPECT_EQ(snack(), QString());
    const PdfPageRenderer page(printing->dialogJobs().constFirst().pdf);
    ASSERT_EQ(page.pageCount(), 1);
    // PDF sizes are in points, 72 to an inch of 25.4 mm: 80 mm is about 226.8 points, while the
    // stored 58 mm would be about 164.4, far outside the tolerance of 0.5.
    EXPECT_NEAR(page.pageSize(0).width(), 80 * 72 / 25.4, 0.5);

    // A cancelled dialog says nothing; no printing service at all is said.
    printing->dialogPrints = false;
    click(section, "printerTestPage");
    EXPECT_EQ(snack(), QString());
    // Clears only the platform's pointer; the fixture still holds the fake, and TearDown puts the
    // earlier service back.
    platform().printing.reset();
    click(section, "printerTestPage");
    EXPECT_EQ(snack(), u"تعذرت طباعة صفحة الاختبار: لا تتوفر خدمة طباعة."_s);
}

TEST_F(SettingsScreenTest, APrinterListThatFailedOrIsEmptyLeavesTheRestUsable) {
    // Set before open(), so the first listing the screen asks for already fails.
    printing->listingFailure = "scheduler not running";
    open();
    auto* section = sectionOf<PrintersSettingsSection>(SettingsSection::printers);
    auto* failed = part<QLabel>(section, "printersFailed");
    ASSERT_TRUE(QTest::qWaitFor([&] { return failed->isVisible(); }, 5000));
    EXPECT_FALSE(section->mainTile()->isVisible());
    EXPECT_TRUE(part<QPushButton>(section, "printerTestPage")->isEnabled());
    // Closed before the provider is invalidated, so no open section asks for the list again while
    // the fake is only half set up for the second case.
    screen.reset();

    container->invalidate(availablePrintersProvider);
    printing->listingFailure.reset();
    printing->canList = false;
    open();
    // The earlier pointer died with the first screen.
    section = sectionOf<PrintersSettingsSection>(SettingsSection::printers);
    ASSERT_TRUE(QTest::qWaitFor([&] { return section->mainTile()->isVisible(); }, 5000));
    // When printers cannot be listed the tiles still show, but there is nothing to choose, so the
    // button stays disabled. A listing that failed hides the tile instead.
    EXPECT_FALSE(section->mainTile()->chooseButton()->isEnabled());
}

TEST_F(SettingsScreenTest, TheSelectedSectionsTintSlidesToTheNewSection) {
    open();
    // Geometry is compared from here on, so the first layout must be finished.
    test::settle();
    SettingsNavigation* nav = screen->navigation();
    EXPECT_EQ(nav->highlight()->geometry(), nav->sideEntry(0)->geometry());
    QTest::mouseClick(nav->sideEntry(3), Qt::LeftButton);
    // The running state and the target are read right after the click, since the slide lasts 180
    // ms and an earlier wait could let it finish.
    EXPECT_EQ(nav->highlightMove()->state(), QAbstractAnimation::Running);
    EXPECT_EQ(nav->highlightMove()->duration(), 180);
    EXPECT_EQ(nav->highlightMove()->endValue().toRect(), nav->sideEntry(3)->geometry());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return nav->highlightMove()->state() == QAbstractAnimation::Stopped; }, 2000));
    EXPECT_EQ(nav->highlight()->geometry(), nav->sideEntry(3)->geometry());

    // On a short window the entries scroll: the last section, chosen by a chip, comes into sight
    // with the tint on it.
    screen->resize(screen->width(), 560);
    test::settle();
    auto* scroll = screen->findChild<QScrollArea*>(u"settingsSideScroll"_s);
    ASSERT_TRUE(scroll);
    QPushButton* last = nav->sideEntry(SettingsSections::count - 1);
    // True when the whole entry lies inside the visible part of the scroll area; an entry that is
    // cut off at the edge does not count.
    const auto inSight = [&] {
        const QRect at(last->mapTo(scroll->viewport(), QPoint(0, 0)), last->size());
        return scroll->viewport()->rect().contains(at);
    };
    // Checked as a precondition: if the last entry were visible already, the final check would
    // pass without any scrolling.
    ASSERT_FALSE(inSight());
    screen->select(SettingsSections::count - 1);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return nav->highlightMove()->state() == QAbstractAnimation::Stopped; }, 2000));
    test::settle();
    EXPECT_TRUE(inSight());
    EXPECT_EQ(nav->highlight()->geometry(), last->geometry());
}

TEST_F(SettingsScreenTest, NarrowWindowsPickSectionsByChipsAndKeepTheSelection) {
    open();
    EXPECT_FALSE(screen->isCompact());
    QTest::mouseClick(screen->navigation()->sideEntry(3), Qt::LeftButton);
    EXPECT_EQ(screen->selected(), 3);
    EXPECT_TRUE(screen->navigation()->sideEntry(3)->isChecked());
    // Resizes the open screen instead of opening a new one, to show that section 3 stays selected
    // as the side list gives way to the chips.
    screen->resize(1100, 700);
    test::settle();
    EXPECT_TRUE(screen->isCompact());
    EXPECT_FALSE(screen->navigation()->sideList()->isVisible());
    EXPECT_TRUE(screen->navigation()->chipRow()->isVisible());
    EXPECT_EQ(screen->selected(), 3);
    EXPECT_TRUE(screen->navigation()->chip(3)->isChecked());
    QTest::mouseClick(screen->navigation()->chip(8), Qt::LeftButton);
    EXPECT_EQ(screen->selected(), 8);

    // A new visit starts at the store section; the summary cards show what is stored.
    open();
    // The selection belongs to the screen object, so section 8 chosen on the earlier screen does
    // not carry over to this one.
    EXPECT_EQ(screen->selected(), 0);
    EXPECT_EQ(screen->quickCard(2)->value(), u"مفعلة"_s);
    EXPECT_EQ(screen->quickCard(3)->value(), u"لم ينشأ"_s);
    EXPECT_EQ(screen->quickCard(3)->subtitle(), u"جاهز عند الطلب"_s);
    EXPECT_EQ(screen->statePill()->pill().label, u"الوضع الحالي"_s);
}

}  // namespace
}  // namespace dovrel
