/*
 * Shows one role with its printer name and lets the user pick another from a dialog. The owner
 * pushes the name and the printer list in through setChoice; a pick goes out through the picked
 * signal and leaves the shown name as it is. The new name appears only when the owner calls
 * setChoice again.
 */
#include "features/settings/presentation/printer_picker_tile.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"
#include "core/widgets/tinted_icon_tile.h"
#include "features/settings/presentation/printer_choice_dialog.h"
#include "shared/widgets/captioned_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace dovrel {

PrinterPickerTile::PrinterPickerTile(const QString& role, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("printerPickerTile"));
    setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(12);
    row->addWidget(new TintedIconTile(QStringLiteral("print"), AppColors::blue(), 40, this));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(styledLabel(role, AppTypography::titleSmall().withWeight(800), this));
    name_ = styledLabel(QString(), AppTypography::bodyMedium().withColor(AppColors::muted()), this);
    name_->setObjectName(QStringLiteral("printerName"));
    texts->addWidget(name_);
    row->addLayout(texts, 1);
    choose_ = new QPushButton(MaterialIcon::icon(QStringLiteral("print"), AppColors::brandOrange()),
                              QStringLiteral("اختيار"), this);
    choose_->setObjectName(QStringLiteral("printerChoose"));
    AppStyleSheet::setVariant(choose_, ButtonVariant::Outlined);
    connect(choose_, &QPushButton::clicked, this, [this] { openChoice(); });
    row->addWidget(choose_);
}

// An empty name shows the "not chosen yet" text, which shownName() then returns too. The list is
// kept for the next opening of the dialog; one that is already open keeps the printers it was
// built with.
void PrinterPickerTile::setChoice(const QString& printerName, const QList<PrinterInfo>& printers) {
    name_->setText(printerName.isEmpty() ? QStringLiteral("لم يتم الاختيار بعد") : printerName);
    printers_ = printers;
    choose_->setEnabled(!printers.isEmpty());
}

QString PrinterPickerTile::shownName() const { return name_->text(); }

void PrinterPickerTile::openChoice() {
    auto* dialog = new PrinterChoiceDialog(printers_, this);
    // The dialog deletes itself once closed, so each click can build a new one without them piling
    // up under the tile.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        if (const std::optional<PrinterInfo> printer = dialog->chosen()) Q_EMIT picked(*printer);
    });
    // open() returns at once, so the result can only arrive through the accepted handler; a
    // cancelled dialog emits nothing.
    dialog->open();
}

}  // namespace dovrel
