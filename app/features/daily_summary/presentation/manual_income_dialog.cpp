/*
 * Shows a modal form for one manual income entry and stores it through the manual entries'
 * controller. show opens the dialog and waits for its result; submit checks the fields, builds the
 * entry and accepts only after the controller has taken it. Until then the dialog stays open with
 * the typed text, so the user can correct it or try again.
 */
#include "features/daily_summary/presentation/manual_income_dialog.h"

#include "core/platform/platform_services.h"
#include "core/state/provider_container.h"
#include "core/theme/app_typography.h"
#include "core/utils/number_text.h"
#include "core/widgets/await_dialog.h"
#include "features/branches/application/branches_providers.h"
#include "features/branches/application/document_branch.h"
#include "features/daily_summary/application/daily_summary_providers.h"
#include "shared/widgets/day_filter_button.h"
#include "shared/widgets/captioned_field.h"
#include "shared/widgets/dialog_buttons.h"
#include "shared/widgets/form_field.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace dovrel {

// Fills the branch box once by hand before setting the watch, which refills it when the branches
// change.
ManualIncomeDialog::ManualIncomeDialog(ProviderContainer& container, QWidget* parent)
    : QDialog(parent),
      container_(container),
      date_(new DayFilterButton(QStringLiteral("التاريخ"), this)),
      branch_(new QComboBox(this)),
      category_(new QLineEdit(QStringLiteral("وارد يدوي"), this)),
      amount_(new QLineEdit(this)),
      description_(new QLineEdit(this)),
      notes_(new QLineEdit(this)),
      buttons_(new DialogButtons(QStringLiteral("حفظ"), this)) {
    setObjectName(QStringLiteral("manualIncomeDialog"));
    setWindowTitle(QStringLiteral("إضافة وارد يدوي"));
    setModal(true);
    setFixedWidth(460);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(10);
    column->addWidget(styledLabel(QStringLiteral("إضافة وارد يدوي"), AppTypography::titleLarge(), this));

    date_->setObjectName(QStringLiteral("manualIncomeDate"));
    // Only shows today. pickedDay_ stays unset, which is how submit knows that no day was chosen.
    date_->setDay(toQDateTime(platform().clock->now()).date());
    connect(date_, &DayFilterButton::dayPicked, this, [this](const QDate& day) {
        // A picked day is stored as its first moment, while an entry without a pick carries the
        // time of saving.
        pickedDay_ = fromQDateTime(day.startOfDay());
        date_->setDay(day);
    });
    column->addWidget(date_);

    branch_->setObjectName(QStringLiteral("manualIncomeBranch"));
    fillBranches(documentBranchId(container_));
    branches_ = ProviderWatch<BranchesController>(
        container_, branchesProvider, this, [this](BranchesController&) {
            // Passes on the branch now in the box, so a change in the list does not undo the
            // user's choice.
            fillBranches(branch_->currentData().toString());
        });
    column->addWidget(new FormField(QStringLiteral("الفرع"), branch_, this));

    // Adds one captioned row and returns it, so the caller can keep the rows that may show an
    // error. The row for notes is not kept, as notes are optional.
    const auto field = [&](const QString& caption, QLineEdit* edit, const char* name) {
        edit->setObjectName(QString::fromLatin1(name));
        auto* row = new FormField(caption, edit, this);
        column->addWidget(row);
        return row;
    };
    categoryRow_ = field(QStringLiteral("الحساب / الفئة"), category_, "manualIncomeCategory");
    amountRow_ = field(QStringLiteral("المبلغ"), amount_, "manualIncomeAmount");
    amount_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    descriptionRow_ = field(QStringLiteral("البيان"), description_, "manualIncomeDescription");
    field(QStringLiteral("ملاحظات"), notes_, "manualIncomeNotes");

    column->addWidget(buttons_);
    connect(buttons_->cancelButton(), &QPushButton::clicked, this, &QDialog::reject);
    connect(buttons_->confirmButton(), &QPushButton::clicked, this, [this] { submit(); });
}

void ManualIncomeDialog::fillBranches(const QString& chosen) {
    // A chosen branch the list has lost gives way, in the box, to the one new documents go to.
    const QString shown = documentBranchId(container_, chosen);
    // Refilling moves the current index several times; the blocker keeps that from being
    // signalled.
    const QSignalBlocker block(branch_);
    branch_->clear();
    for (const Branch& b : container_.read(branchesProvider).state()) branch_->addItem(b.name, b.id);
    // With no matching branch findData gives -1, which leaves the box without a selection; submit
    // checks for that.
    branch_->setCurrentIndex(branch_->findData(shown));
}

QStringList ManualIncomeDialog::errors() const {
    return {categoryRow_->errorText(), amountRow_->errorText(), descriptionRow_->errorText()};
}

// Checks in two stages: first the three rows that show their own message, then the branch and the
// store, which answer in the notice by the buttons.
void ManualIncomeDialog::submit() {
    // Text made of spaces alone counts as missing, in line with the trimming done when the entry
    // is built.
    const auto requiredText = [](const QLineEdit* edit) {
        return edit->text().trimmed().isEmpty() ? std::optional(QStringLiteral("الحقل مطلوب"))
                                                : std::nullopt;
    };
    const std::optional<double> amount = parseFiniteNumber(amount_->text());
    categoryRow_->setError(requiredText(category_));
    // Zero, a negative number and text that is no number get the same message.
    amountRow_->setError(amount && *amount > 0 ? std::nullopt
                                               : std::optional(QStringLiteral("أدخل مبلغًا صحيحًا")));
    descriptionRow_->setError(requiredText(description_));
    // The rows are all set before this test, so the user sees every message at once.
    for (const QString& message : errors()) {
        if (!message.isEmpty()) return;
    }
    if (branch_->currentIndex() < 0) {
        buttons_->setNotice(QStringLiteral("اختر الفرع"));
        return;
    }
    ManualIncomeController& entries = container_.read(manualIncomeEntriesProvider);
    ManualIncomeEntry entry;
    entry.id = entries.nextId();
    // Without a pick the clock is read now, not when the dialog opened, so a dialog left open past
    // midnight dates the entry on the new day.
    entry.date = pickedDay_.value_or(platform().clock->now());
    entry.branchId = branch_->currentData().toString();
    entry.category = category_->text().trimmed();
    // An unset amount has already put an error on its row and returned above, so there is a value
    // to read here.
    entry.amount = *amount;
    entry.description = description_->text().trimmed();
    const QString notes = notes_->text().trimmed();
    // Notes that are blank after trimming leave the entry's field unset.
    if (!notes.isEmpty()) entry.notes = notes;
    // On refusal the dialog stays open, and another press of the button runs the checks again and
    // asks for an id again.
    if (!entries.addEntry(entry)) {
        buttons_->setNotice(QStringLiteral("تعذر حفظ الوارد اليدوي. حاول مرة أخرى."));
        return;
    }
    accept();
}

QCoro::Task<bool> ManualIncomeDialog::show(ProviderContainer& container, QWidget* parent) {
    // The dialog is a child of parent and can be deleted with it during the wait, so the pointer
    // is guarded and tested before deleteLater.
    QPointer<ManualIncomeDialog> dialog = new ManualIncomeDialog(container, parent);
    const int result = co_await awaitDialog(dialog);
    if (dialog) dialog->deleteLater();
    // submit's accept is what makes this true; cancelling rejects the dialog and gives false.
    co_return result == QDialog::Accepted;
}

}  // namespace dovrel
