/*
 * Turns what the settings screen hands over into saves of whole records. Each save copies the
 * current record out of its controller, changes the fields it owns and passes the copy back to
 * that controller's save, so the other fields keep their present values. The editor holds nothing
 * but the container and reads the controllers anew on each call, so it works on the store that is
 * open at that moment. A controller makes the record its state before writing it, so after a
 * failed save the new values are still the ones in memory.
 */
#include "features/settings/application/settings_editor.h"

#include "core/platform/platform_services.h"
#include "core/utils/asset_pictures.h"
#include "core/utils/local_image_helper.h"
#include "features/settings/application/settings_providers.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

#include <exception>

namespace dovrel {

namespace {

Q_LOGGING_CATEGORY(lcSettings, "dovrel.settings")

}  // namespace

// Kept by reference, so the container must outlive the editor.
SettingsEditor::SettingsEditor(ProviderContainer& container) : container_(container) {}

bool SettingsEditor::saveStoreIdentity(const StoreIdentityTexts& typed) {
    StoreSettings store = container_.read(storeSettingsProvider).state();
    store.storeName = typed.storeName.trimmed();
    store.phone = typed.phone.trimmed();
    store.altPhone = typed.altPhone.trimmed();
    store.address = typed.address.trimmed();
    store.email = typed.email.trimmed();
    store.currency = typed.currency.trimmed();
    store.taxNumber = typed.taxNumber.trimmed();
    store.footerNote = typed.footerNote.trimmed();
    store.invoiceMessage = typed.invoiceMessage.trimmed();
    // The invoice design is touched once the identity is stored, so a false from the last line
    // means that just the logo switch went unwritten.
    if (!container_.read(storeSettingsProvider).save(store)) return false;

    const QString logo = store.logoPath.trimmed();
    auto& design = container_.read(invoiceDesignSettingsProvider);
    // A blank path or the kBrand picture does not count as the store's own logo, and a design that
    // already shows the logo needs no second write.
    if (logo.isEmpty() || logo == AssetPictures::kBrand || design.state().showLogo) return true;
    InvoiceDesignSettings shown = design.state();
    shown.showLogo = true;
    return design.save(shown);
}

// The image is copied before the record changes, so a failed import leaves the previous logo in
// place. Import errors carry their own reason; the outer handlers turn every other exception into
// the general text at the end, so callers get an answer rather than a throw.
std::optional<QString> SettingsEditor::adoptStoreLogo(const QString& pickedPath) {
    try {
        QString copy;
        try {
            copy = LocalImageHelper::importFile(pickedPath, imagesFolder());
        } catch (const ImageImportError& e) {
            qCWarning(lcSettings) << "the store logo could not be copied:" << e.what();
            return QStringLiteral("تعذر حفظ شعار المتجر: ") + QString::fromUtf8(e.what());
        }
        StoreSettings store = container_.read(storeSettingsProvider).state();
        store.logoPath = copy;
        if (!container_.read(storeSettingsProvider).save(store)) {
            return QStringLiteral("تعذر حفظ شعار المتجر: لم يُكتب في قاعدة البيانات");
        }
        return std::nullopt;
    } catch (const std::exception& e) {
        qCWarning(lcSettings) << "the store logo could not be adopted:" << e.what();
    } catch (...) {
        qCWarning(lcSettings) << "the store logo could not be adopted";
    }
    return QStringLiteral("تعذر حفظ شعار المتجر.");
}

// Empties the path alone; the copied image and the invoice design's showLogo are not touched here.
bool SettingsEditor::removeStoreLogo() {
    StoreSettings store = container_.read(storeSettingsProvider).state();
    store.logoPath.clear();
    return container_.read(storeSettingsProvider).save(store);
}

bool SettingsEditor::saveInvoiceTexts(const QString& header, const QString& footer) {
    auto& controller = container_.read(invoiceDesignSettingsProvider);
    InvoiceDesignSettings design = controller.state();
    design.headerText = header.trimmed();
    design.footerText = footer.trimmed();
    return controller.save(design);
}

// Receipt texts belong to the printer settings, apart from the invoice texts in the design record.
bool SettingsEditor::saveReceiptTexts(const QString& header, const QString& footer) {
    auto& controller = container_.read(printerSettingsProvider);
    PrinterSettings printers = controller.state();
    printers.receiptHeader = header.trimmed();
    printers.receiptFooter = footer.trimmed();
    return controller.save(printers);
}

bool SettingsEditor::saveWelcomeMessage(const QString& message) {
    auto& controller = container_.read(systemPreferencesProvider);
    SystemPreferences preferences = controller.state();
    preferences.welcomeMessage = message.trimmed();
    return controller.save(preferences);
}

std::optional<QString> SettingsEditor::existingFile(const std::optional<QString>& chosen) {
    // Trimming serves the blank test alone; the path is checked and returned untrimmed. A folder
    // is refused as well, since isFile is false for it.
    if (!chosen || chosen->trimmed().isEmpty()) return std::nullopt;
    if (!QFileInfo(*chosen).isFile()) return std::nullopt;
    return chosen;
}

// Joins the path without creating the folder: an app data folder of /data gives /data/images.
QString SettingsEditor::imagesFolder() {
    return QDir(platform().folders->appDataFolder()).filePath(QStringLiteral("images"));
}

}  // namespace dovrel
