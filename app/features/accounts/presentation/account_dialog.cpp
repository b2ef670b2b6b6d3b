/*
 * Builds the form for adding or editing an account and turns what was entered into an account to
 * store. The constructor fills the fields and boxes from the starting form, form() reads them
 * back, and save() hands that to accountFromForm() with the edited account and the current time.
 * The branch box is refilled while the dialog is open: fillBranches() rebuilds it when the watched
 * branch list changes. In the parent and branch boxes the first entry carries an invalid QVariant,
 * which stands for "none chosen".
 */
#include "features/accounts/presentation/account_dialog.h"

#include "core/platform/platform_services.h"
#include "core/theme/app_typography.h"
#include "core/widgets/switch_row.h"
#include "core/widgets/toggle_switch.h"
#include "features/accounts/domain/account_type.h"
#include "features/branches/application/branches_providers.h"
#include "features/branches/application/document_branch.h"
#include "features/branches/domain/branch_lookup.h"
#include "shared/widgets/captioned_field.h"
#include "shared/widgets/dialog_buttons.h"

#include <QLabel>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace dovrel {

namespace {

// An invalid value means the first entry, "no parent" or "general", and gives nullopt; testing the
// text instead would turn it into an empty id.
std::optional<QString> chosenId(const QComboBox* box) {
    const QVariant value = box->currentData();
    if (!value.isValid()) return std::nullopt;
    return value.toString();
}

// A parent the list does not offer (one that is gone) gets an entry of its own, so that an
// untouched save keeps it.
void choose(QComboBox* box, const std::optional<QString>& id) {
    // Row 0 must already be the "no parent" entry, so the box is filled before this is called.
    if (!id) {
        box->setCurrentIndex(0);
        return;
    }
    int found = box->findData(*id);
    if (found < 0) {
        box->addItem(*id, *id);
        found = box->count() - 1;
    }
    box->setCurrentIndex(found);
}

}  // namespace

AccountDialog::AccountDialog(const std::optional<Account>& edited, const AccountForm& start,
                             const QList<Account>& chart, ProviderContainer& container,
                             QWidget* parent)
    : QDialog(parent), container_(container), edited_(edited) {
    setObjectName(QStringLiteral("accountDialog"));
    const QString title = edited ? QStringLiteral("تعديل حساب") : QStringLiteral("إضافة حساب");
    setWindowTitle(title);
    setFixedWidth(480);

    const auto line = [this](const char* name, const QString& text) {
        auto* edit = new QLineEdit(text, this);
        edit->setObjectName(QString::fromLatin1(name));
        return edit;
    };
    code_ = line("accountCode", start.code);
    name_ = line("accountName", start.name);
    opening_ = line("accountOpening", start.openingBalance);
    opening_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);

    type_ = new QComboBox(this);
    type_->setObjectName(QStringLiteral("accountType"));
    for (AccountType type : allAccountTypes) {
        type_->addItem(accountTypeLabel(type), static_cast<int>(type));
    }
    // Uses the enum value as a row number, which is right only while allAccountTypes lists the
    // types in enum order from 0. form() reads the entry's data instead and does not depend on the
    // order.
    type_->setCurrentIndex(static_cast<int>(start.type));

    parent_ = new QComboBox(this);
    parent_->setObjectName(QStringLiteral("accountParent"));
    parent_->addItem(QStringLiteral("رئيسي"), QVariant());
    for (const Account& a : chart) {
        // An account is not offered as its own parent.
        if (edited && a.id == edited->id) continue;
        parent_->addItem(a.code + QStringLiteral(" - ") + a.name, a.id);
    }
    choose(parent_, start.parentId);

    branch_ = new QComboBox(this);
    branch_->setObjectName(QStringLiteral("accountBranch"));
    // When the branches change, the box is refilled around the entry chosen at that moment, so a
    // pick made here is not thrown back to the starting one.
    branches_ = ProviderWatch<BranchesController>(container_, branchesProvider, this,
                                                  [this](BranchesController&) {
                                                      fillBranches(chosenId(branch_));
                                                  });
    fillBranches(start.branchId);

    auto* activeRow = new SwitchRow(QStringLiteral("نشط"), QString(), this);
    active_ = activeRow->toggle();
    active_->setObjectName(QStringLiteral("accountActive"));
    active_->setChecked(start.isActive);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    grid->addWidget(captioned(QStringLiteral("الكود"), code_, this), 0, 0);
    grid->addWidget(captioned(QStringLiteral("الاسم"), name_, this), 0, 1);
    grid->addWidget(captioned(QStringLiteral("النوع"), type_, this), 1, 0);
    grid->addWidget(captioned(QStringLiteral("الحساب الأب"), parent_, this), 1, 1);
    grid->addWidget(captioned(QStringLiteral("الفرع"), branch_, this), 2, 0);
    grid->addWidget(captioned(QStringLiteral("الرصيد"), opening_, this), 2, 1);
    grid->addWidget(activeRow, 3, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    auto* buttons = new DialogButtons(QStringLiteral("حفظ"), this);
    connect(buttons->cancelButton(), &QPushButton::clicked, this, &QDialog::reject);
    connect(buttons->confirmButton(), &QPushButton::clicked, this, [this] { save(); });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(12);
    column->addWidget(styledLabel(title, AppTypography::headlineSmall(), this));
    column->addLayout(grid);
    column->addWidget(buttons);
}

// A listed branch is simply selected again. A missing one that the edited account is stored with
// keeps its id under a placeholder name, so that saving does not move the account; another missing
// one is replaced by what documentBranchId() gives.
void AccountDialog::fillBranches(const std::optional<QString>& chosen) {
    const QList<Branch>& branches = container_.read(branchesProvider).state();
    std::optional<QString> shown = chosen;
    QString unlistedName;
    if (chosen && !findBranch(branches, *chosen)) {
        if (edited_ && edited_->branchId == chosen) {
            unlistedName = unknownBranchName;
        } else {
            shown = documentBranchId(container_, *chosen);
        }
    }
    // Rebuilding would otherwise send index changes for states nobody chose.
    const QSignalBlocker block(branch_);
    branch_->clear();
    branch_->addItem(QStringLiteral("عام"), QVariant());
    for (const Branch& b : branches) branch_->addItem(b.name, b.id);
    if (!unlistedName.isEmpty()) branch_->addItem(unlistedName, *shown);
    // With no branch, or with a replacement that the list lacks too, the first entry is shown.
    const int at = shown ? branch_->findData(*shown) : 0;
    branch_->setCurrentIndex(at < 0 ? 0 : at);
}

AccountForm AccountDialog::form() const {
    AccountForm form;
    form.code = code_->text();
    form.name = name_->text();
    form.openingBalance = opening_->text();
    form.type = static_cast<AccountType>(type_->currentData().toInt());
    form.parentId = chosenId(parent_);
    form.branchId = chosenId(branch_);
    form.isActive = active_->isChecked();
    return form;
}

void AccountDialog::save() {
    // Set before accept(), so that result() is ready for whoever handles the accepted signal.
    result_ = accountFromForm(form(), edited_, platform().clock->now());
    if (result_) accept();
}

}  // namespace dovrel
