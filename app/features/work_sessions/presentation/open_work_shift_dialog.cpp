/*
 * Collects the opening balance and notes and asks the controller to open a shift. The user and
 * branch tiles only inform: submit passes neither of them on. The user's name is read once, while
 * the branch name is worked out again whenever the branches provider reports a change. A refused
 * opening leaves the dialog up with a notice, and only a successful one accepts it.
 */
#include "features/work_sessions/presentation/open_work_shift_dialog.h"

#include "core/state/provider_container.h"
#include "core/theme/app_typography.h"
#include "core/utils/number_text.h"
#include "core/widgets/await_dialog.h"
#include "features/branches/application/branches_providers.h"
#include "features/branches/application/branch_name.h"
#include "features/branches/application/document_branch.h"
#include "features/users/application/users_providers.h"
#include "features/work_sessions/application/work_sessions_providers.h"
#include "features/work_sessions/presentation/shift_dialog_buttons.h"
#include "features/work_sessions/presentation/shift_form_field.h"
#include "features/work_sessions/presentation/shift_info_tile.h"
#include "features/work_sessions/presentation/shift_notice.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace dovrel {

OpenWorkShiftDialog::OpenWorkShiftDialog(ProviderContainer& container, QWidget* parent)
    : QDialog(parent), container_(container) {
    const QString title = QStringLiteral("فتح فترة عمل");
    setWindowTitle(title);
    setFixedWidth(520);

    auto* heading = new QLabel(title, this);
    heading->setTextFormat(Qt::PlainText);
    AppTypography::headlineSmall().applyTo(heading);

    // May be empty when there is no current user; the tile then shows a placeholder and the dialog
    // still opens.
    const std::optional<SystemUser>& user = container_.read(currentSystemUserProvider).state();
    user_ = new ShiftInfoTile(QStringLiteral("person"), QStringLiteral("المستخدم"),
                              user ? user->name : QStringLiteral("غير محدد"), this);
    user_->setObjectName(QStringLiteral("userTile"));
    branch_ =
        new ShiftInfoTile(QStringLiteral("store"), QStringLiteral("الفرع"), branchLabel(), this);
    branch_->setObjectName(QStringLiteral("branchTile"));
    // The shift goes to the branch shown: a download that drops it moves it here first.
    branches_ = ProviderWatch<BranchesController>(
        container_, branchesProvider, this,
        [this](BranchesController&) { branch_->setValue(branchLabel()); });

    balance_ = amountEditor(this);
    balance_->setObjectName(QStringLiteral("openingBalance"));
    balance_->setText(QStringLiteral("0"));
    // An emptied field takes "0" again at once, as the close dialog takes its expected balance.
    connect(balance_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // setText runs this slot once more, with "0"; that is not empty, so it stops there.
        if (text.isEmpty()) balance_->setText(QStringLiteral("0"));
    });
    balanceField_ = new ShiftFormField(QStringLiteral("الرصيد الافتتاحي"), balance_, this);

    notes_ = twoLineNotesEditor(this);
    notes_->setObjectName(QStringLiteral("openingNotes"));
    auto* notesField = new ShiftFormField(QStringLiteral("ملاحظات افتتاحية"), notes_, this);

    notice_ = new ShiftNotice(this);

    buttons_ =
        new ShiftDialogButtons(QStringLiteral("بدء الجلسة"), QStringLiteral("play_arrow"), this);
    connect(buttons_->cancelButton(), &QPushButton::clicked, this, &QDialog::reject);
    connect(buttons_->confirmButton(), &QPushButton::clicked, this, [this] { submit(); });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(12);
    column->addWidget(heading);
    column->addSpacing(4);
    column->addWidget(user_);
    column->addWidget(branch_);
    column->addSpacing(4);
    column->addWidget(balanceField_);
    column->addWidget(notesField);
    column->addSpacing(4);
    column->addWidget(buttons_);
}

// Reads the user and the branch afresh on each call, so a repeated call can give a new name.
// Without a user an empty branch id goes to documentBranchId, which picks the branch to show.
QString OpenWorkShiftDialog::branchLabel() const {
    const std::optional<SystemUser>& user = container_.read(currentSystemUserProvider).state();
    return shownBranchName(container_, documentBranchId(container_, user ? user->branchId : QString()));
}

void OpenWorkShiftDialog::submit() {
    // Zero is accepted, being the value the field starts with; unreadable text and negative
    // amounts mark the field and leave the controller uncalled.
    const std::optional<double> balance = parseFiniteNumber(balance_->text());
    if (!balance || *balance < 0) {
        balanceField_->setError(QStringLiteral("أدخل رصيدًا افتتاحيًا صحيحًا"));
        return;
    }
    balanceField_->setError(std::nullopt);

    // Blank notes become none, so no empty text is handed to the controller.
    const QString notes = notes_->toPlainText().trimmed();
    buttons_->setBusy(true);
    // Held for the whole attempt: after a refusal the same controller is asked whether unreadable
    // stored shifts were the reason.
    WorkSessionsController& shifts = container_.read(workSessionsProvider);
    const bool opened =
        shifts.openShift(notes.isEmpty() ? std::nullopt : std::optional(notes), *balance);
    buttons_->setBusy(false);
    if (opened) {
        accept();
        return;
    }
    // The second text is for every other refusal and points the user to the likely cause, a
    // session that is already open.
    notice_->showMessage(
        shifts.storedShiftsUnreadable()
            ? QStringLiteral("تعذر فتح فترة العمل: تعذرت قراءة فترات العمل المحفوظة.")
            : QStringLiteral("تعذر فتح فترة العمل. تأكد من عدم وجود جلسة مفتوحة."));
}

QCoro::Task<bool> OpenWorkShiftDialog::show(ProviderContainer& container, QWidget* parent) {
    // The dialog belongs to its parent, which may delete it during the wait; the QPointer then
    // turns null and keeps the code below from touching a deleted object.
    QPointer<OpenWorkShiftDialog> dialog = new OpenWorkShiftDialog(container, parent);
    const int result = co_await awaitDialog(dialog);
    if (dialog) dialog->deleteLater();
    // True only after accept(), which submit calls once the shift was opened.
    co_return result == QDialog::Accepted;
}

}  // namespace dovrel
