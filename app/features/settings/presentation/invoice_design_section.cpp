/*
 * Edits the invoice design and previews it live. Two paths lead to storage: the combo box, the
 * slider and the switches each copy the current state, change one field and hand the whole copy to
 * store, while the header and footer texts go through save. Changes come back through the watch,
 * which calls refresh to set the controls and rebuild the sample. Typing also calls refresh, so
 * the sample combines the stored design with text that may not be saved yet.
 */
#include "features/settings/presentation/invoice_design_section.h"

#include "features/settings/application/settings_providers.h"
#include "features/settings/application/settings_editor.h"
#include "features/settings/domain/design_sample.h"
#include "features/settings/domain/settings_choices.h"
#include "features/settings/presentation/design_sample_box.h"
#include "features/settings/presentation/settings_scale_slider.h"
#include "shared/widgets/captioned_field.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace dovrel {

InvoiceDesignSection::InvoiceDesignSection(ProviderContainer& container, QWidget* parent)
    : SettingsSectionFrame(
          QStringLiteral("إعدادات تصميم الفاتورة"),
          QStringLiteral("تحكم في مظهر الفاتورة والعناصر الظاهرة داخل الطباعة والمعاينة."), parent),
      container_(container) {
    // Read straight from the container because the watch is attached only at the end of the
    // constructor. Filling the fields here also comes before their signals are connected, so it
    // triggers no refresh.
    const InvoiceDesignSettings& stored = container_.read(invoiceDesignSettingsProvider).state();

    header_ = new QLineEdit(stored.headerText, card());
    header_->setObjectName(QStringLiteral("invoiceHeader"));
    footer_ = new QLineEdit(stored.footerText, card());
    footer_->setObjectName(QStringLiteral("invoiceFooter"));
    addPair(captioned(QStringLiteral("ترويسة الفاتورة"), header_, card()),
            captioned(QStringLiteral("تذييل الفاتورة"), footer_, card()));
    // The sample follows what is typed; nothing is stored before the save button.
    connect(header_, &QLineEdit::textChanged, this, [this] { refresh(); });
    connect(footer_, &QLineEdit::textChanged, this, [this] { refresh(); });

    paperSize_ = new QComboBox(card());
    paperSize_->setObjectName(QStringLiteral("invoicePaperSize"));
    paperSize_->addItems(SettingsChoices::paperSizes());
    // activated fires only when the user picks an item, so the index set in refresh does not come
    // back here as a save.
    connect(paperSize_, &QComboBox::activated, this, [this](int index) {
        // A copy of the latest state, taken at the moment of the change, so the other fields keep
        // their current values when the whole design is saved.
        InvoiceDesignSettings design = design_.current().state();
        design.paperSize = paperSize_->itemText(index);
        store(design);
    });
    fontScale_ = new SettingsScaleSlider(ScaleSteps::invoiceFont(), QStringLiteral("invoiceFontScale"),
                                         card());
    connect(fontScale_, &SettingsScaleSlider::valueChosen, this, [this](double value) {
        InvoiceDesignSettings design = design_.current().state();
        design.fontScale = value;
        store(design);
    });
    addPair(captioned(QStringLiteral("حجم الورق"), paperSize_, card()), fontScale_);

    // Each row ties a caption and an object name to a pointer to a bool member, so one handler and
    // one refresh loop serve all the switches. A new flag needs only a new row here.
    const QList<std::tuple<QString, const char*, Flag>> flags{
        {QStringLiteral("إظهار اسم المتجر"), "invoiceShowStoreName", &InvoiceDesignSettings::showStoreName},
        {QStringLiteral("إظهار الشعار"), "invoiceShowLogo", &InvoiceDesignSettings::showLogo},
        {QStringLiteral("إظهار الهاتف"), "invoiceShowPhone", &InvoiceDesignSettings::showPhone},
        {QStringLiteral("إظهار العنوان"), "invoiceShowAddress", &InvoiceDesignSettings::showAddress},
        {QStringLiteral("إظهار الرقم الضريبي"), "invoiceShowTaxNumber", &InvoiceDesignSettings::showTaxNumber},
        {QStringLiteral("إظهار الباركود"), "invoiceShowBarcode", &InvoiceDesignSettings::showBarcode},
        {QStringLiteral("إظهار الخصم"), "invoiceShowDiscount", &InvoiceDesignSettings::showDiscount},
        {QStringLiteral("إظهار الضريبة"), "invoiceShowTax", &InvoiceDesignSettings::showTax},
        {QStringLiteral("إظهار الكاشير"), "invoiceShowCashier", &InvoiceDesignSettings::showCashier},
        {QStringLiteral("إظهار الفرع"), "invoiceShowBranch", &InvoiceDesignSettings::showBranch},
    };
    QList<QPushButton*> chips;
    for (const auto& [label, name, flag] : flags) {
        QPushButton* chip = switchChip(label, QString::fromLatin1(name));
        // The init capture copies the member pointer into the lambda, which outlives this loop. It
        // also avoids capturing a structured binding directly, which C++17 does not allow.
        connect(chip, &QPushButton::toggled, this, [this, flag = flag](bool on) {
            InvoiceDesignSettings design = design_.current().state();
            design.*flag = on;
            store(design);
        });
        switches_.append({chip, flag});
        chips << chip;
    }
    addChips(chips, 5);

    sample_ = new DesignSampleBox(360, QStringLiteral("invoiceSample"), card());
    body()->addWidget(sample_, 0, Qt::AlignLeading);

    QPushButton* save =
        saveButton(QStringLiteral("حفظ إعدادات الفاتورة"), QStringLiteral("invoiceSave"));
    // The local button named save hides the method, hence the explicit this.
    connect(save, &QPushButton::clicked, this, [this] { this->save(); });

    // Attached after all the widgets exist, because refresh dereferences each of them.
    design_ = ProviderWatch<InvoiceDesignSettingsController>(
        container_, invoiceDesignSettingsProvider, this, [this](auto&) { refresh(); });
    refresh();
}

void InvoiceDesignSection::refresh() {
    const InvoiceDesignSettings& design = design_.current().state();
    // Runs on every keystroke too, with the stored text unchanged, so the follower must not put
    // that text back over what is being typed.
    follower_.follow(header_, design.headerText);
    follower_.follow(footer_, design.footerText);
    {
        const QSignalBlocker block(paperSize_);
        // findText gives -1 for a size that is not in the list, which leaves the box with nothing
        // selected.
        paperSize_->setCurrentIndex(paperSize_->findText(design.paperSize));
    }
    fontScale_->setValue(design.fontScale);
    for (const auto& [chip, flag] : switches_) {
        // setChecked emits toggled when the value changes, and that handler saves. Without the
        // blocker, showing a stored design would write it again, even while the section is being
        // built.
        const QSignalBlocker block(chip);
        chip->setChecked(design.*flag);
    }
    // Takes the texts from the fields and not from the stored design, which is what lets the
    // preview run ahead of the save button.
    sample_->setSample(DesignSample::invoice(design, header_->text(), footer_->text()));
}

void InvoiceDesignSection::store(const InvoiceDesignSettings& design) {
    // Only failure is announced; a successful save shows through the watch.
    if (!container_.read(invoiceDesignSettingsProvider).save(design)) {
        Q_EMIT notice(QStringLiteral("تعذر حفظ إعدادات الفاتورة."));
    }
}

void InvoiceDesignSection::save() {
    // Reports both outcomes, unlike store, since a button press otherwise gives no visible answer.
    Q_EMIT notice(SettingsEditor(container_).saveInvoiceTexts(header_->text(), footer_->text())
                    ? QStringLiteral("تم حفظ إعدادات الفاتورة.")
                    : QStringLiteral("تعذر حفظ إعدادات الفاتورة."));
}

}  // namespace dovrel
