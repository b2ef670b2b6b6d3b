/*
 * Edits the printer settings and follows two watched providers: the stored settings and the
 * printers the system lists. A control's handler writes through the settings controller, and
 * refresh() brings the stored state back into the controls whenever a watch reports a change. The
 * tiles, paper size and switches are written as soon as they are used, while the receipt texts
 * wait for the save button. Failures go out as notices for the owner to show.
 */
#include "features/settings/presentation/printers_settings_section.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"
#include "core/widgets/toggle_switch.h"
#include "features/printing/application/printer_test_page.h"
#include "features/settings/application/settings_providers.h"
#include "features/settings/application/settings_providers.h"
#include "features/settings/application/settings_editor.h"
#include "features/settings/domain/settings_choices.h"
#include "features/settings/presentation/printer_picker_tile.h"
#include "shared/widgets/captioned_field.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace dovrel {

PrintersSettingsSection::PrintersSettingsSection(ProviderContainer& container, QWidget* parent)
    : SettingsSectionFrame(
          QStringLiteral("إعدادات الطابعات"),
          QStringLiteral("حدد طابعة الكاشير، المطبخ، والليبل مع إمكان اختبار الطباعة مباشرة."),
          parent),
      container_(container) {
    // Used only to fill the two receipt fields below; the other controls get their values from
    // refresh() at the end of the constructor.
    const PrinterSettings& stored = container_.read(printerSettingsProvider).state();

    loading_ = new QProgressBar(card());
    loading_->setObjectName(QStringLiteral("printersLoading"));
    // An equal minimum and maximum turn the bar into a busy indicator, as the length of the wait
    // is unknown.
    loading_->setRange(0, 0);
    loading_->setTextVisible(false);
    loading_->setFixedHeight(4);
    body()->addWidget(loading_);
    failed_ = styledLabel(QStringLiteral("تعذر قراءة الطابعات من النظام."),
                          AppTypography::bodyMedium().withColor(AppColors::errorRed()), card());
    failed_->setObjectName(QStringLiteral("printersFailed"));
    body()->addWidget(failed_);
    tiles_ = new QWidget(card());
    auto* tiles = new QVBoxLayout(tiles_);
    tiles->setContentsMargins(0, 0, 0, 0);
    tiles->setSpacing(10);
    main_ = new PrinterPickerTile(QStringLiteral("طابعة الكاشير"), tiles_);
    kitchen_ = new PrinterPickerTile(QStringLiteral("طابعة المطبخ"), tiles_);
    label_ = new PrinterPickerTile(QStringLiteral("طابعة الليبل"), tiles_);
    for (PrinterPickerTile* tile : {main_, kitchen_, label_}) tiles->addWidget(tile);
    body()->addWidget(tiles_);
    // Shared by the three tiles and captured by value, since the lambdas outlive this constructor.
    // Only a failed save is announced.
    const auto chosen = [this](bool saved) {
        if (!saved) Q_EMIT notice(QStringLiteral("تعذر حفظ الطابعة المختارة."));
    };
    connect(main_, &PrinterPickerTile::picked, this, [this, chosen](const PrinterInfo& printer) {
        chosen(container_.read(printerSettingsProvider).chooseMainPrinter(printer));
    });
    connect(kitchen_, &PrinterPickerTile::picked, this, [this, chosen](const PrinterInfo& printer) {
        chosen(container_.read(printerSettingsProvider).chooseKitchenPrinter(printer));
    });
    connect(label_, &PrinterPickerTile::picked, this, [this, chosen](const PrinterInfo& printer) {
        chosen(container_.read(printerSettingsProvider).chooseLabelPrinter(printer));
    });

    paperSize_ = new QComboBox(card());
    paperSize_->setObjectName(QStringLiteral("printerPaperSize"));
    paperSize_->addItems(SettingsChoices::paperSizes());
    // activated fires for the user's choices and not for setCurrentIndex, so the index always
    // belongs to an item that was picked.
    connect(paperSize_, &QComboBox::activated, this, [this](int index) {
        // A copy of the current state with one field changed: store() saves the whole settings
        // object, so the other fields must carry their present values. The two switches below work
        // the same way.
        PrinterSettings settings = printers_.current().state();
        settings.paperSize = paperSize_->itemText(index);
        store(settings);
    });
    auto* test = new QPushButton(MaterialIcon::icon(QStringLiteral("print"), AppColors::brandOrange()),
                                 QStringLiteral("اختبار طباعة"), card());
    test->setObjectName(QStringLiteral("printerTestPage"));
    AppStyleSheet::setVariant(test, ButtonVariant::Outlined);
    test->setMinimumHeight(40);
    connect(test, &QPushButton::clicked, this, [this] { printTestPage(); });
    auto* testBox = new QWidget(card());
    auto* testLayout = new QVBoxLayout(testBox);
    testLayout->setContentsMargins(0, 0, 0, 0);
    // Pushes the button to the bottom of its half, level with the combo box rather than with the
    // caption above it.
    testLayout->addStretch(1);
    testLayout->addWidget(test);
    addPair(captioned(QStringLiteral("حجم الورق"), paperSize_, card()), testBox);

    // Filled once here and left out of refresh(), so a change elsewhere, such as a flipped switch,
    // does not wipe text that is typed but not yet saved.
    header_ = new QLineEdit(stored.receiptHeader, card());
    header_->setObjectName(QStringLiteral("receiptHeader"));
    body()->addWidget(captioned(QStringLiteral("رأس الإيصال"), header_, card()));
    footer_ = new QLineEdit(stored.receiptFooter, card());
    footer_->setObjectName(QStringLiteral("receiptFooter"));
    body()->addWidget(captioned(QStringLiteral("تذييل الإيصال"), footer_, card()));

    autoPrint_ = switchRow(QStringLiteral("طباعة تلقائية بعد الحفظ"), QStringLiteral("printerAutoPrint"));
    connect(autoPrint_, &ToggleSwitch::toggled, this, [this](bool on) {
        PrinterSettings settings = printers_.current().state();
        settings.autoPrint = on;
        store(settings);
    });
    kitchenPrint_ = switchRow(QStringLiteral("تفعيل طباعة المطبخ"), QStringLiteral("printerKitchenPrint"));
    connect(kitchenPrint_, &ToggleSwitch::toggled, this, [this](bool on) {
        PrinterSettings settings = printers_.current().state();
        settings.kitchenPrint = on;
        store(settings);
    });

    QPushButton* save = saveButton(QStringLiteral("حفظ إعدادات الطباعة"), QStringLiteral("printerSave"));
    connect(save, &QPushButton::clicked, this, [this] { this->save(); });

    const auto onChange = [this](auto&) { refresh(); };
    // The watches come after the controls because their callback is refresh(), which touches
    // nearly all of them. refresh() also reads both watches, so the first call has to wait until
    // the second one is assigned.
    printers_ = ProviderWatch<PrinterSettingsController>(container_, printerSettingsProvider, this,
                                                         onChange);
    available_ = ProviderWatch<AvailablePrintersController>(container_, availablePrintersProvider,
                                                            this, onChange);
    refresh();
}

// Copies both watched states into the controls. The progress bar, the failure text and the tiles
// each belong to one status of the printer list, so no two of them show together. The tiles are
// filled even while hidden, which has them up to date when the list becomes ready.
void PrintersSettingsSection::refresh() {
    const PrinterSettings& settings = printers_.current().state();
    const AvailablePrinters& available = available_.current().state();
    loading_->setVisible(available.status == AvailablePrinters::Status::loading);
    failed_->setVisible(available.status == AvailablePrinters::Status::failed);
    tiles_->setVisible(available.status == AvailablePrinters::Status::ready);
    main_->setChoice(settings.mainPrinterName, available.printers);
    kitchen_->setChoice(settings.kitchenPrinterName, available.printers);
    label_->setChoice(settings.labelPrinterName, available.printers);
    // The blockers last until the function returns. Without them setChecked would emit toggled,
    // and a mere refresh would run store() and save the settings again.
    const QSignalBlocker paperBlock(paperSize_);
    // A stored size that is not among the choices gives -1 from findText, which leaves the combo
    // box with nothing selected.
    paperSize_->setCurrentIndex(paperSize_->findText(settings.paperSize));
    const QSignalBlocker autoBlock(autoPrint_);
    autoPrint_->setChecked(settings.autoPrint);
    const QSignalBlocker kitchenBlock(kitchenPrint_);
    kitchenPrint_->setChecked(settings.kitchenPrint);
}

// Saves a complete settings object and speaks up only on failure; success shows in the control the
// user has just changed.
void PrintersSettingsSection::store(PrinterSettings settings) {
    if (!container_.read(printerSettingsProvider).save(settings)) {
        Q_EMIT notice(QStringLiteral("تعذر حفظ إعدادات الطباعة."));
    }
}

// Writes just the header and footer texts, through SettingsEditor. Unlike store() it reports
// success as well, because pressing the button changes nothing else on the screen.
void PrintersSettingsSection::save() {
    Q_EMIT notice(SettingsEditor(container_).saveReceiptTexts(header_->text(), footer_->text())
                    ? QStringLiteral("تم حفظ إعدادات الطباعة.")
                    : QStringLiteral("تعذر حفظ إعدادات الطباعة."));
}

// print() returns a text only when it failed, and that text is shown as it is; a page that went
// through brings no notice.
void PrintersSettingsSection::printTestPage() {
    if (const std::optional<QString> failure = PrinterTestPage(container_).print()) {
        Q_EMIT notice(*failure);
    }
}

}  // namespace dovrel
