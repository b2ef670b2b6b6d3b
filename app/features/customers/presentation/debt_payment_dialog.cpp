/*
 * Builds a small form for one customer and closes as accepted once the amount can be read as a
 * number. The confirm button leads to save(), which either stores the amount and accepts or shows
 * an error and leaves the dialog open. Nothing is recorded here: the opener takes the customer id,
 * amount and note from the accessors.
 */
#include "features/customers/presentation/debt_payment_dialog.h"

#include "core/theme/app_typography.h"
#include "core/utils/number_text.h"
#include "shared/widgets/captioned_field.h"
#include "shared/widgets/detail_line.h"
#include "shared/widgets/dialog_buttons.h"
#include "shared/widgets/form_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dovrel {

DebtPaymentDialog::DebtPaymentDialog(const Customer& customer, const QString& balanceText,
                                     QWidget* parent)
    : QDialog(parent), customerId_(customer.id) {
    setObjectName(QStringLiteral("debtPaymentDialog"));
    const QString title = QStringLiteral("تسديد دين");
    setWindowTitle(title);
    setFixedWidth(420);
    amountEdit_ = new QLineEdit(this);
    amountEdit_->setObjectName(QStringLiteral("debtPaymentAmount"));
    // The hint only steers an on-screen keyboard and checks nothing, so save() has to parse the
    // text.
    amountEdit_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    amountField_ = new FormField(QStringLiteral("المبلغ"), amountEdit_, this);
    note_ = new QLineEdit(this);
    note_->setObjectName(QStringLiteral("debtPaymentNote"));
    auto* buttons = new DialogButtons(QStringLiteral("تسجيل"), this);
    // Cancelling leaves amount_ empty, since a save that fills it also closes the dialog.
    connect(buttons->cancelButton(), &QPushButton::clicked, this, &QDialog::reject);
    connect(buttons->confirmButton(), &QPushButton::clicked, this, [this] { save(); });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(10);
    column->addWidget(styledLabel(title, AppTypography::headlineSmall(), this));
    // Kept as a member so that showBalance can replace the value while the dialog is open.
    balance_ = new DetailLine(customer.name, balanceText, 0, this);
    column->addWidget(balance_);
    column->addWidget(amountField_);
    column->addWidget(new FormField(QStringLiteral("ملاحظة"), note_, this));
    column->addWidget(buttons);
}

void DebtPaymentDialog::showBalance(const QString& balanceText) { balance_->setValue(balanceText); }

QString DebtPaymentDialog::shownBalance() const { return balance_->value(); }

QString DebtPaymentDialog::note() const { return note_->text().trimmed(); }

void DebtPaymentDialog::save() {
    // Assigned on each attempt and before accept(), so a failed try leaves no older amount and a
    // handler of the accepted signal finds the new one.
    amount_ = parseFiniteNumber(amountEdit_->text().trimmed());
    // An empty optional clears the message of an earlier failed attempt.
    amountField_->setError(amount_ ? std::nullopt
                                   : std::optional(QStringLiteral("أدخل مبلغًا صحيحًا")));
    if (amount_) accept();
}

}  // namespace dovrel
