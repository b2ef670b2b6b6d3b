/*
 * Edits the barcode label's design and shows a sample of it. Each control copies the current
 * design, changes one field and passes the copy to store, so there is no save button and no
 * pending text. Two watches feed refresh: one on the design, the other on the printer settings,
 * from which this section only reads the label printer's name. refresh sets the controls from the
 * stored state and rebuilds the sample.
 */
#include "features/settings/presentation/label_design_section.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "features/settings/application/settings_providers.h"
#include "features/settings/application/settings_providers.h"
#include "features/settings/domain/design_sample.h"
#include "features/settings/domain/settings_choices.h"
#include "features/settings/presentation/design_sample_box.h"
#include "features/settings/presentation/settings_scale_slider.h"
#include "shared/widgets/captioned_field.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace dovrel {

LabelDesignSection::LabelDesignSection(ProviderContainer& container, QWidget* parent)
    : SettingsSectionFrame(QStringLiteral("إعدادات الليبل"),
                           QStringLiteral("إعداد مقاس الليبل والطابعة والعناصر الظاهرة قبل الطباعة."),
                           parent),
      container_(container) {
    size_ = new QComboBox(card());
    size_->setObjectName(QStringLiteral("labelSize"));
    size_->addItems(SettingsChoices::labelSizes());
    // Fires on a user's choice only, so setting the index in refresh starts no save.
    connect(size_, &QComboBox::activated, this, [this](int index) {
        // Starting from the latest state keeps the scales and switches as they are, since store
        // saves the whole design.
        LabelDesignSettings design = design_.current().state();
        design.labelSize = size_->itemText(index);
        store(design);
    });
    // Created empty; refresh writes the printer's name, or a line saying that none is chosen.
    printer_ = styledLabel(QString(), AppTypography::bodyMedium().withColor(AppColors::muted()), card());
    printer_->setObjectName(QStringLiteral("labelPrinter"));
    printer_->setWordWrap(true);
    auto* printerBox = new QWidget(card());
    auto* printerLayout = new QVBoxLayout(printerBox);
    printerLayout->setContentsMargins(0, 0, 0, 0);
    // The equal stretches above and below centre the text vertically beside the taller captioned
    // combo box.
    printerLayout->addStretch(1);
    printerLayout->addWidget(printer_);
    printerLayout->addStretch(1);
    addPair(captioned(QStringLiteral("مقاس الليبل"), size_, card()), printerBox);

    fontScale_ =
        new SettingsScaleSlider(ScaleSteps::labelFont(), QStringLiteral("labelFontScale"), card());
    connect(fontScale_, &SettingsScaleSlider::valueChosen, this, [this](double value) {
        LabelDesignSettings design = design_.current().state();
        design.fontScale = value;
        store(design);
    });
    barcodeScale_ = new SettingsScaleSlider(ScaleSteps::labelBarcode(),
                                            QStringLiteral("labelBarcodeScale"), card());
    connect(barcodeScale_, &SettingsScaleSlider::valueChosen, this, [this](double value) {
        LabelDesignSettings design = design_.current().state();
        design.barcodeScale = value;
        store(design);
    });
    addPair(fontScale_, barcodeScale_);

    // Pairs each caption and object name with the bool member it controls. The same member pointer
    // is used to write in the handler and to read in refresh, so the two cannot drift apart.
    const QList<std::tuple<QString, const char*, Flag>> flags{
        {QStringLiteral("اسم المنتج"), "labelShowProductName", &LabelDesignSettings::showProductName},
        {QStringLiteral("السعر"), "labelShowPrice", &LabelDesignSettings::showPrice},
        {QStringLiteral("الباركود"), "labelShowBarcode", &LabelDesignSettings::showBarcode},
        {QStringLiteral("الفئة"), "labelShowCategory", &LabelDesignSettings::showCategory},
    };
    QList<QPushButton*> chips;
    for (const auto& [label, name, flag] : flags) {
        QPushButton* chip = switchChip(label, QString::fromLatin1(name));
        // flag is copied into the lambda, because the loop variable is gone by the time the user
        // turns a switch.
        connect(chip, &QPushButton::toggled, this, [this, flag = flag](bool on) {
            LabelDesignSettings design = design_.current().state();
            design.*flag = on;
            store(design);
        });
        switches_.append({chip, flag});
        chips << chip;
    }
    addChips(chips, 4);

    sample_ = new DesignSampleBox(280, QStringLiteral("labelSample"), card());
    body()->addWidget(sample_, 0, Qt::AlignLeading);

    // Generic, since the two watches pass controllers of different types.
    const auto onChange = [this](auto&) { refresh(); };
    design_ = ProviderWatch<LabelDesignSettingsController>(container_, labelDesignSettingsProvider,
                                                           this, onChange);
    printers_ = ProviderWatch<PrinterSettingsController>(container_, printerSettingsProvider, this,
                                                         onChange);
    // Must wait until both watches are assigned, as refresh reads the design from one and the
    // printer name from the other.
    refresh();
}

void LabelDesignSection::refresh() {
    const LabelDesignSettings& design = design_.current().state();
    {
        const QSignalBlocker block(size_);
        // A stored size missing from the list gives index -1, and the box then shows no selection.
        size_->setCurrentIndex(size_->findText(design.labelSize));
    }
    const QString printer = printers_.current().state().labelPrinterName;
    // An empty name stands for no printer chosen and is replaced by a sentence.
    printer_->setText(QStringLiteral("الطابعة الحالية: ") +
                      (printer.isEmpty() ? QStringLiteral("لم يتم اختيار طابعة ليبل بعد") : printer));
    fontScale_->setValue(design.fontScale);
    barcodeScale_->setValue(design.barcodeScale);
    for (const auto& [chip, flag] : switches_) {
        // Blocks the chip's toggled signal, whose handler saves. If showPrice is stored as true
        // and the new chip starts unchecked, checking it here would otherwise save the design just
        // from opening the section.
        const QSignalBlocker block(chip);
        chip->setChecked(design.*flag);
    }
    // The box draws the barcode strip only when it is given a height, and it rounds that height to
    // whole pixels.
    sample_->setSample(DesignSample::label(design), DesignSample::labelBarcodeHeight(design));
}

void LabelDesignSection::store(const LabelDesignSettings& design) {
    // Announces failure only; after a successful save the design watch brings the new state back
    // to refresh.
    if (!container_.read(labelDesignSettingsProvider).save(design)) {
        Q_EMIT notice(QStringLiteral("تعذر حفظ إعدادات الليبل."));
    }
}

}  // namespace dovrel
