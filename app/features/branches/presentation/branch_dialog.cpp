/*
 * Shows the form for adding or editing a branch and turns what was typed into a Branch. The
 * constructor fills the widgets from branchFormFor(); save() reads them back, checks the name and
 * builds the result through branchFromForm(). The line edits are not kept as members: they are
 * found again by object name, so the names in the constructor and in save() must match. The dialog
 * stores nothing itself; it leaves the branch in result_ and closes as accepted.
 */
#include "features/branches/presentation/branch_dialog.h"

#include "core/theme/app_typography.h"
#include "core/widgets/switch_row.h"
#include "core/widgets/toggle_switch.h"
#include "shared/widgets/captioned_field.h"
#include "shared/widgets/dialog_buttons.h"
#include "shared/widgets/dialog_scroll_body.h"
#include "shared/widgets/form_field.h"

#include <QLabel>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dovrel {

// With a branch the dialog edits it and newId goes unused; without one it adds a branch under
// newId.
BranchDialog::BranchDialog(std::optional<Branch> branch, QString newId, QWidget* parent)
    : QDialog(parent), branch_(std::move(branch)), newId_(std::move(newId)) {
    setObjectName(QStringLiteral("branchDialog"));
    const QString title = branch_ ? QStringLiteral("تعديل الفرع") : QStringLiteral("إضافة فرع");
    setWindowTitle(title);
    setFixedWidth(560);
    const BranchForm start = branchFormFor(branch_);

    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(10);
    // Returns the captioned wrapper, not the line edit, which is later reached through its object
    // name.
    const auto field = [&](const char* name, const QString& caption, const QString& value) {
        auto* line = new QLineEdit(content);
        line->setObjectName(QString::fromLatin1(name));
        line->setText(value);
        return new FormField(caption, line, content);
    };
    // Kept as a member because save() shows the name error on it.
    name_ = field("branchName", QStringLiteral("اسم الفرع"), start.name);
    // Six equal columns: the name takes four beside the code's two; phone and manager share
    // their row evenly.
    for (int c = 0; c < 6; ++c) grid->setColumnStretch(c, 1);
    grid->addWidget(name_, 0, 0, 1, 4);
    grid->addWidget(field("branchCode", QStringLiteral("الكود"), start.code), 0, 4, 1, 2);
    grid->addWidget(field("branchPhone", QStringLiteral("الهاتف"), start.phone), 1, 0, 1, 3);
    grid->addWidget(field("branchManager", QStringLiteral("المسؤول"), start.managerName), 1, 3, 1, 3);
    grid->addWidget(field("branchAddress", QStringLiteral("العنوان"), start.address), 2, 0, 1, 6);
    notes_ = new QPlainTextEdit(start.notes, content);
    notes_->setObjectName(QStringLiteral("branchNotes"));
    // Tab moves on to the next field instead of typing a tab into the notes.
    notes_->setTabChangesFocus(true);
    AppTypography::bodyLarge().applyTo(notes_);
    // Room for three lines plus 28 pixels: a line spacing of 24 gives 100. The font must be
    // applied before this, since the height is measured from it.
    notes_->setFixedHeight(3 * QFontMetrics(notes_->font()).lineSpacing() + 28);
    grid->addWidget(new FormField(QStringLiteral("ملاحظات"), notes_, content), 3, 0, 1, 6);
    const auto switchRow = [content](const char* name, const QString& caption, bool on) {
        auto* row = new SwitchRow(caption, QString(), content);
        row->toggle()->setObjectName(QString::fromLatin1(name));
        row->toggle()->setChecked(on);
        return row;
    };
    auto* activeRow = switchRow("branchActive", QStringLiteral("مفعّل"), start.isActive);
    auto* primaryRow = switchRow("branchPrimary", QStringLiteral("فرع رئيسي"), start.isPrimary);
    // The toggles are kept directly, so save() needs no lookup for them.
    active_ = activeRow->toggle();
    primary_ = primaryRow->toggle();
    auto* switches = new QHBoxLayout;
    switches->setSpacing(16);
    switches->addWidget(activeRow, 1);
    switches->addWidget(primaryRow, 1);
    grid->addLayout(switches, 4, 0, 1, 6);
    for (int c = 0; c < 3; ++c) grid->setColumnStretch(c, 1);

    // Only the fields go into the scroll body; the title and the buttons are added to the outer
    // column and stay in view.
    auto* scroll = new DialogScrollBody(this);
    scroll->column()->addWidget(content);

    buttons_ = new DialogButtons(QStringLiteral("حفظ"), this);
    connect(buttons_->cancelButton(), &QPushButton::clicked, this, &QDialog::reject);
    // Goes to save() and not straight to accept(), so that a blank name can keep the dialog open.
    connect(buttons_->confirmButton(), &QPushButton::clicked, this, [this] { save(); });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(12);
    column->addWidget(styledLabel(title, AppTypography::headlineSmall(), this));
    column->addWidget(scroll, 1);
    column->addWidget(buttons_);
}

// findChild() searches nested children as well and gives null for an unknown name, which save()
// would dereference.
QLineEdit* BranchDialog::edit(const char* name) const {
    return findChild<QLineEdit*>(QString::fromLatin1(name));
}

void BranchDialog::save() {
    BranchForm form;
    form.name = edit("branchName")->text();
    form.code = edit("branchCode")->text();
    form.phone = edit("branchPhone")->text();
    form.managerName = edit("branchManager")->text();
    form.address = edit("branchAddress")->text();
    form.notes = notes_->toPlainText();
    form.isActive = active_->isChecked();
    form.isPrimary = primary_->isChecked();
    // Called for a valid name too, then with none, so the field is told the outcome of each
    // attempt.
    name_->setError(branchNameError(form.name));
    if (branchNameError(form.name)) return;
    // An edited branch keeps its id. The branch is built anew and not with copyWith(), so an
    // emptied phone or address is really cleared. It is set before accept(), so whoever reacts to
    // the closing finds it in place.
    result_ = branchFromForm(form, branch_ ? branch_->id : newId_);
    accept();
}

}  // namespace dovrel
