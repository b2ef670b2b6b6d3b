/*
 * Builds the form for the store's identity and logo and keeps it in step with the store settings
 * controller. The constructor fills the fields from the current state, then sets a watch that runs
 * refresh on each change. Refresh passes the stored texts through follower_, which decides per
 * field whether the stored or the typed text is shown. Save sends all the texts and the chosen
 * currency in one go, while the logo buttons act at once; both report their outcome through
 * notice().
 */
#include "features/settings/presentation/store_settings_section.h"

#include "core/platform/platform_services.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"
#include "core/utils/currency_catalog.h"
#include "core/utils/local_image_helper.h"
#include "core/widgets/local_image_box.h"
#include "features/settings/application/settings_editor.h"
#include "features/settings/application/settings_providers.h"
#include "shared/widgets/captioned_field.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dovrel {

StoreSettingsSection::StoreSettingsSection(ProviderContainer& container, QWidget* parent)
    : SettingsSectionFrame(QStringLiteral("معلومات المتجر"),
                           QStringLiteral("هذه البيانات تُستخدم في الفاتورة، الطباعة، والتعريف العام للنظام."),
                           parent),
      container_(container) {
    // Read straight from the container, because the watch in store_ is not set until the end of
    // this constructor.
    const StoreSettings& store = container_.read(storeSettingsProvider).state();

    auto* logoRow = new QHBoxLayout;
    logoRow->setSpacing(16);
    auto* column = new QWidget(card());
    // The logo box and both buttons share this fixed width, so a new picture or a longer button
    // text does not move the text box beside them.
    column->setFixedWidth(150);
    logoColumn_ = new QVBoxLayout(column);
    logoColumn_->setContentsMargins(0, 0, 0, 0);
    logoColumn_->setSpacing(8);
    upload_ = new QPushButton(MaterialIcon::icon(QStringLiteral("upload"), AppColors::white()),
                              QString(), column);
    upload_->setObjectName(QStringLiteral("storeLogoUpload"));
    AppStyleSheet::setVariant(upload_, ButtonVariant::Filled);
    remove_ = new QPushButton(MaterialIcon::icon(QStringLiteral("delete"), AppColors::errorRed()),
                              QStringLiteral("حذف"), column);
    remove_->setObjectName(QStringLiteral("storeLogoRemove"));
    AppStyleSheet::setVariant(remove_, ButtonVariant::Outlined);
    // The logo box is not made here: refresh inserts it at position 0, above these two buttons.
    logoColumn_->addWidget(upload_);
    logoColumn_->addWidget(remove_);
    connect(upload_, &QPushButton::clicked, this, [this] { uploadLogo(); });
    connect(remove_, &QPushButton::clicked, this, [this] { removeLogo(); });
    logoRow->addWidget(column, 0, Qt::AlignTop);

    auto* about = new QWidget(card());
    about->setObjectName(QStringLiteral("settingsInfoBox"));
    about->setAttribute(Qt::WA_StyledBackground);
    auto* aboutLayout = new QVBoxLayout(about);
    aboutLayout->setContentsMargins(16, 14, 16, 14);
    aboutLayout->addWidget(
        styledLabel(QStringLiteral("شعار المتجر"), AppTypography::titleSmall().withWeight(800), about));
    QLabel* aboutText = styledLabel(
        QStringLiteral("يُستخدم الشعار داخل الواجهة والفواتير والطباعة، ويعمل أيضًا كصورة احتياطية "
                       "للمنتجات التي لا تحتوي على صورة خاصة بها."),
        AppTypography::bodyMedium().withColor(AppColors::muted()), about);
    aboutText->setWordWrap(true);
    aboutLayout->addWidget(aboutText);
    aboutLayout->addStretch(1);
    logoRow->addWidget(about, 1);
    body()->addLayout(logoRow);

    name_ = field(QStringLiteral("storeName"), store.storeName);
    currency_ = store.currency;
    currencyBox_ = new QComboBox(card());
    currencyBox_->setObjectName(QStringLiteral("storeCurrency"));
    for (const CurrencyOption& option : CurrencyCatalog::options()) {
        currencyBox_->addItem(option.label(), option.code);
    }
    // The drop-down is matched by the normalized code, but currency_ keeps the code as stored.
    // When no entry matches, findData gives -1 and the box shows no selection.
    currencyBox_->setCurrentIndex(currencyBox_->findData(CurrencyCatalog::normalizeCode(currency_)));
    // The activated signal comes from a choice of the user and not from setCurrentIndex, so the
    // selection set by refresh cannot overwrite currency_.
    connect(currencyBox_, &QComboBox::activated, this,
            [this](int index) { currency_ = currencyBox_->itemData(index).toString(); });
    addPair(captioned(QStringLiteral("اسم المتجر"), name_, card()),
            captioned(QStringLiteral("العملة"), currencyBox_, card()));
    phone_ = field(QStringLiteral("storePhone"), store.phone);
    altPhone_ = field(QStringLiteral("storeAltPhone"), store.altPhone);
    addPair(captioned(QStringLiteral("الهاتف الرئيسي"), phone_, card()),
            captioned(QStringLiteral("هاتف إضافي"), altPhone_, card()));
    email_ = field(QStringLiteral("storeEmail"), store.email);
    taxNumber_ = field(QStringLiteral("storeTaxNumber"), store.taxNumber);
    addPair(captioned(QStringLiteral("البريد الإلكتروني"), email_, card()),
            captioned(QStringLiteral("الرقم الضريبي"), taxNumber_, card()));
    address_ = field(QStringLiteral("storeAddress"), store.address);
    body()->addWidget(captioned(QStringLiteral("العنوان"), address_, card()));
    footerNote_ = noteField(QStringLiteral("storeFooterNote"), store.footerNote);
    body()->addWidget(captioned(QStringLiteral("تذييل النظام / الرسالة العامة"), footerNote_, card()));
    invoiceMessage_ = noteField(QStringLiteral("storeInvoiceMessage"), store.invoiceMessage);
    body()->addWidget(captioned(QStringLiteral("رسالة الفاتورة الاختيارية"), invoiceMessage_, card()));

    // The class name is needed in this call, since the new local variable already hides the
    // inherited method of the same name.
    QPushButton* saveButton =
        SettingsSectionFrame::saveButton(QStringLiteral("حفظ معلومات المتجر"), QStringLiteral("storeSave"));
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });

    // Set after the widgets exist, because refresh touches the fields, the currency box and the
    // logo column. The direct call below fills in the logo box and button texts, which the code
    // above leaves empty.
    store_ = ProviderWatch<StoreSettingsController>(container_, storeSettingsProvider, this,
                                                   [this](auto&) { refresh(); });
    refresh();
}

QLineEdit* StoreSettingsSection::field(const QString& objectName, const QString& text) {
    auto* edit = new QLineEdit(text, card());
    edit->setObjectName(objectName);
    return edit;
}

// Tab moves to the next control instead of typing a tab into the note. The height is worked out
// once from the font at creation: a line spacing of 18 gives 18 * 2 + 28 = 64 pixels.
QPlainTextEdit* StoreSettingsSection::noteField(const QString& objectName, const QString& text) {
    auto* edit = new QPlainTextEdit(text, card());
    edit->setObjectName(objectName);
    edit->setTabChangesFocus(true);
    // Two lines high.
    edit->setFixedHeight(QFontMetrics(edit->font()).lineSpacing() * 2 + 28);
    return edit;
}

// Brings the form in line with the stored state and can run at any time while the user is typing,
// since the follower leaves edited fields alone. The logo has no such protection and always shows
// the stored path.
void StoreSettingsSection::refresh() {
    const StoreSettings& store = store_.current().state();
    follower_.follow(name_, store.storeName);
    follower_.follow(phone_, store.phone);
    follower_.follow(altPhone_, store.altPhone);
    follower_.follow(email_, store.email);
    follower_.follow(taxNumber_, store.taxNumber);
    follower_.follow(address_, store.address);
    follower_.follow(footerNote_, store.footerNote);
    follower_.follow(invoiceMessage_, store.invoiceMessage);
    // The chosen currency lives in currency_, so the box serves only as the key under which the
    // follower remembers the last stored code. A pick the user has not saved stays; otherwise the
    // stored code replaces it.
    currency_ = follower_.follow(currencyBox_, currency_, store.currency);
    currencyBox_->setCurrentIndex(currencyBox_->findData(CurrencyCatalog::normalizeCode(currency_)));
    const QString logo = store.logoPath;
    // The null test matters on the first run: shownLogo_ is still empty then, so an empty logo
    // path would compare equal and no placeholder box would be made. After that the box is rebuilt
    // only when the path changes, which replaces the object, so a pointer taken from logoBox()
    // earlier must not be kept.
    if (!logoBox_ || logo != shownLogo_) {
        delete logoBox_;
        LocalImageBox::Options options;
        options.imagePath = logo;
        options.height = 96;
        options.fit = ImageFit::Contain;
        options.placeholderIcon = QStringLiteral("storefront");
        options.placeholderSize = 40;
        logoBox_ = new LocalImageBox(options, logoColumn_->parentWidget());
        logoBox_->setObjectName(QStringLiteral("storeLogo"));
        logoColumn_->insertWidget(0, logoBox_);
        shownLogo_ = logo;
    }
    // The two buttons use different tests. This text depends on hasImage, while removing needs
    // only a path that is not blank, so a stored path can be removed even when hasImage turns it
    // down.
    upload_->setText(LocalImageHelper::hasImage(logo) ? QStringLiteral("تغيير")
                                                       : QStringLiteral("رفع شعار"));
    remove_->setEnabled(!logo.trimmed().isEmpty());
}

void StoreSettingsSection::save() {
    // The values are matched by position, and all of them are strings, so two swapped entries
    // would still compile and end up in the wrong fields. Address comes before e-mail here, unlike
    // on the form.
    const StoreIdentityTexts typed{name_->text(),          phone_->text(),
                                   altPhone_->text(),      address_->text(),
                                   email_->text(),         currency_,
                                   taxNumber_->text(),     footerNote_->toPlainText(),
                                   invoiceMessage_->toPlainText()};
    // Both results are announced. The typed texts stay in their fields after a failure, so the
    // user can try again.
    Q_EMIT notice(SettingsEditor(container_).saveStoreIdentity(typed)
                    ? QStringLiteral("تم حفظ معلومات المتجر.")
                    : QStringLiteral("تعذر حفظ معلومات المتجر."));
}

// Lets the user pick an image and adopts it as the logo. An empty failure means success; a text in
// it is what the user gets to read.
void StoreSettingsSection::uploadLogo() {
    // A slot: nothing may leave it, not even a failed allocation.
    std::optional<QString> failure;
    try {
        // Holds its own reference, so the dialog service lives at least until the picker has
        // returned.
        const std::shared_ptr<FileDialogs> dialogs = platform().fileDialogs;
        if (!dialogs) return;
        const std::optional<QString> picked = SettingsEditor::existingFile(dialogs->openFile(
            QStringLiteral("اختيار شعار المتجر"),
            {QStringLiteral("bmp"), QStringLiteral("gif"), QStringLiteral("jpeg"),
             QStringLiteral("jpg"), QStringLiteral("png"), QStringLiteral("webp")}));
        // No picked file ends the method without a notice, as nothing was changed.
        if (!picked) return;
        failure = SettingsEditor(container_).adoptStoreLogo(*picked);
    } catch (...) {
        failure = QStringLiteral("تعذر حفظ شعار المتجر.");
    }
    Q_EMIT notice(failure.value_or(QStringLiteral("تم تحديث شعار المتجر.")));
}

void StoreSettingsSection::removeLogo() {
    Q_EMIT notice(SettingsEditor(container_).removeStoreLogo() ? QStringLiteral("تم حذف شعار المتجر.")
                                                             : QStringLiteral("تعذر حذف شعار المتجر."));
}

}  // namespace dovrel
