/*
 * Turns the given printers into list rows in the same order, so the row picked is also the
 * printer's index; the pick is kept for the caller to read once the dialog is accepted.
 */
#include "features/settings/presentation/printer_choice_dialog.h"

#include "core/theme/app_typography.h"
#include "shared/widgets/captioned_field.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace dovrel {

PrinterChoiceDialog::PrinterChoiceDialog(QList<PrinterInfo> printers, QWidget* parent)
    : QDialog(parent), printers_(std::move(printers)), list_(new QListWidget(this)) {
    setObjectName(QStringLiteral("printerChoiceDialog"));
    setWindowTitle(QStringLiteral("اختيار الطابعة"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addWidget(
        styledLabel(QStringLiteral("اختيار الطابعة"), AppTypography::titleMedium().withWeight(800), this));
    list_->setObjectName(QStringLiteral("printerChoices"));
    for (const PrinterInfo& printer : printers_) list_->addItem(printer.name);
    list_->setMinimumSize(320, 200);
    layout->addWidget(list_);
    connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // Stored before accept(), because accept() runs the accepted handlers and those read
        // chosen().
        chosen_ = printers_.value(list_->row(item));
        accept();
    });
    // Hands a click on as an activation, so a single click is enough to choose.
    connect(list_, &QListWidget::itemClicked, list_, &QListWidget::itemActivated);
}

}  // namespace dovrel
