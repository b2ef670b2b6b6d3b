/*
 * Edits a customer in a set of input widgets and turns them into a record on save. The constructor
 * fills the widgets from customerFormFor(), form() reads them back, and save() passes that form to
 * customerFromForm(), accepting only when a record comes out. Two things can change while the
 * dialog is open: the branch list, which refills the branch box, and the stored customer, which
 * showStored() merges in. The edited record is kept as a copy, because it supplies the id and last
 * transaction that no widget holds.
 */
#include "features/customers/presentation/customer_dialog.h"

#include "core/utils/date_time.h"
#include "core/utils/money_rounding.h"

#include "core/i18n/translator.h"
#include "core/platform/platform_services.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/app_typography.h"
#include "core/widgets/switch_row.h"
#include "core/widgets/toggle_switch.h"
#include "features/branches/application/branches_providers.h"
#include "features/branches/application/document_branch.h"
#include "features/customers/application/customers_providers.h"
#include "shared/widgets/captioned_field.h"
#include "shared/widgets/dialog_buttons.h"
#include "shared/widgets/dialog_scroll_body.h"
#include "shared/widgets/form_field.h"

#include <QLabel>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace dovrel {

// The container is held by reference and read again on every branch change and when a new customer
// is saved, so it must outlive the dialog.
CustomerDialog::CustomerDialog(const std::optional<Customer>& edited,
                               ProviderContainer& container, int decimals,
                               const Translator& translator, QWidget* parent)
    : QDialog(parent), container_(container), edited_(edited), decimals_(decimals) {
    setObjectName(QStringLiteral("customerDialog"));
    const QString title = edited ? QStringLiteral("تعديل العميل") : QStringLiteral("إضافة عميل");
    setWindowTitle(title);
    setFixedWidth(620);
    QStringList branchIds;
    for (const Branch& b : container_.read(branchesProvider).state()) branchIds << b.id;
    const CustomerForm start = customerFormFor(edited, branchIds, decimals);

    auto* content = new QWidget;
    const auto line = [content](const char* name, const QString& text) {
        auto* edit = new QLineEdit(text, content);
        edit->setObjectName(QString::fromLatin1(name));
        return edit;
    };
    name_ = line("customerName", start.name);
    phone_ = line("customerPhone", start.phone);
    whatsapp_ = line("customerWhatsApp", start.whatsapp);
    // Text given to the constructor does not count as modified, which is how showStored() later
    // tells an untouched balance from a typed one.
    balance_ = line("customerBalance", start.balance);
    balance_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    address_ = line("customerAddress", start.address);
    notes_ = new QPlainTextEdit(start.notes, content);
    notes_->setObjectName(QStringLiteral("customerNotes"));
    // Without this, Tab would put a tab character into the notes and not move to the next field.
    notes_->setTabChangesFocus(true);
    AppTypography::bodyLarge().applyTo(notes_);
    // The height is measured from the font, so the font has to be applied first. With a line
    // spacing of 20 it comes to 3 * 20 + 28 = 88.
    notes_->setFixedHeight(3 * QFontMetrics(notes_->font()).lineSpacing() + 28);
    type_ = new QComboBox(content);
    type_->setObjectName(QStringLiteral("customerType"));
    // Each entry carries its type as an int; the selection below and form() both go by that value,
    // so the entries can be reordered freely.
    for (CustomerType type : {CustomerType::cash, CustomerType::customer, CustomerType::supplier}) {
        type_->addItem(translator.tr(customerTypeLabelKey(type)), static_cast<int>(type));
    }
    type_->setCurrentIndex(type_->findData(static_cast<int>(start.type)));
    branch_ = new QComboBox(content);
    branch_->setObjectName(QStringLiteral("customerBranch"));
    // The callback reads branch_, so the box has to exist before the watch. It passes the branch
    // chosen at that moment, which keeps the choice across a refill.
    branches_ = ProviderWatch<BranchesController>(
        container_, branchesProvider, this,
        [this](BranchesController&) { fillBranches(branch_->currentData().toString()); });
    fillBranches(start.branchId.value_or(QString()));
    auto* activeRow = new SwitchRow(QStringLiteral("مفعّل"), QString(), content);
    active_ = activeRow->toggle();
    active_->setObjectName(QStringLiteral("customerActive"));
    active_->setChecked(start.isActive);

    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(10);
    nameField_ = new FormField(QStringLiteral("الاسم"), name_, content);
    phoneField_ = new FormField(QStringLiteral("الهاتف"), phone_, content);
    grid->addWidget(nameField_, 0, 0, 1, 2);
    grid->addWidget(phoneField_, 1, 0);
    grid->addWidget(new FormField(QStringLiteral("واتساب"), whatsapp_, content), 1, 1);
    grid->addWidget(new FormField(QStringLiteral("النوع"), type_, content), 2, 0);
    grid->addWidget(new FormField(QStringLiteral("الرصيد الافتتاحي"), balance_, content), 2, 1);
    grid->addWidget(new FormField(QStringLiteral("الفرع"), branch_, content), 3, 0, 1, 2);
    grid->addWidget(new FormField(QStringLiteral("العنوان"), address_, content), 4, 0, 1, 2);
    grid->addWidget(new FormField(QStringLiteral("ملاحظات"), notes_, content), 5, 0, 1, 2);
    grid->addWidget(activeRow, 6, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    auto* scroll = new DialogScrollBody(this);
    scroll->column()->addWidget(content);

    auto* buttons = new DialogButtons(translator.tr(QStringLiteral("common.save")), this);
    buttons->cancelButton()->setText(translator.tr(QStringLiteral("common.cancel")));
    connect(buttons->cancelButton(), &QPushButton::clicked, this, &QDialog::reject);
    connect(buttons->confirmButton(), &QPushButton::clicked, this, [this] { save(); });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(12);
    column->addWidget(styledLabel(title, AppTypography::headlineSmall(), this));
    column->addWidget(scroll, 1);
    column->addWidget(buttons);
}

// Rebuilds the box from the current list and selects again by id, since positions may have
// shifted. The caller has to read the chosen id beforehand, because clear() discards the item
// data.
void CustomerDialog::fillBranches(const QString& chosen) {
    const QList<Branch>& branches = container_.read(branchesProvider).state();
    const QSignalBlocker block(branch_);
    branch_->clear();
    for (const Branch& b : branches) branch_->addItem(b.name, b.id);
    if (chosen.isEmpty()) {
        // An index of -1 leaves the box without a selection, and form() then reports no branch.
        branch_->setCurrentIndex(branches.isEmpty() ? -1 : 0);
        return;
    }
    // documentBranchId() settles which branch applies before the lookup; an id that is not in the
    // box would give -1, no selection.
    branch_->setCurrentIndex(branch_->findData(documentBranchId(container_, chosen)));
}

CustomerForm CustomerDialog::form() const {
    CustomerForm form;
    form.name = name_->text();
    form.phone = phone_->text();
    form.whatsapp = whatsapp_->text();
    form.balance = balance_->text();
    form.address = address_->text();
    form.notes = notes_->toPlainText();
    form.type = static_cast<CustomerType>(type_->currentData().toInt());
    // The data is invalid when nothing is selected. Converting it regardless would store an empty
    // id where none is meant.
    const QVariant branch = branch_->currentData();
    if (branch.isValid()) form.branchId = branch.toString();
    form.isActive = active_->isChecked();
    return form;
}

void CustomerDialog::showStored(const Customer& stored) {
    // A dialog adding a new customer has no stored record to follow, and another customer's change
    // must not reach this one.
    if (!edited_ || edited_->id != stored.id) return;
    // setText() leaves the field unmodified, so later changes keep coming through until the user
    // types.
    if (!balance_->isModified()) balance_->setText(MoneyRounding::text(stored.balance, decimals_));
    // No widget shows this time. Without the copy, a save would write back the one from when the
    // dialog opened.
    edited_->lastTransactionAt = stored.lastTransactionAt;
}

std::optional<QString> CustomerDialog::editedId() const {
    return edited_ ? std::optional(edited_->id) : std::nullopt;
}

void CustomerDialog::save() {
    const CustomerForm current = form();
    // Runs on every attempt, so a field corrected since the last one is passed none and no longer
    // its old error.
    nameField_->setError(requiredFieldError(current.name));
    phoneField_->setError(requiredFieldError(current.phone));
    AppStyleSheet::setError(name_, requiredFieldError(current.name).has_value());
    AppStyleSheet::setError(phone_, requiredFieldError(current.phone).has_value());
    // An edit passes an empty id, which customerFromForm() ignores in favour of the edited one. A
    // new id is requested from the controller with the current time in milliseconds.
    const QString newId =
        edited_ ? QString()
                : container_.read(customersProvider).freeCustomerId(
                      millisSinceEpoch(platform().clock->now()));
    // The result must be set before accept(), because accepted handlers run inside that call and
    // read result().
    result_ = customerFromForm(current, edited_, newId);
    if (result_) accept();
}

}  // namespace dovrel
