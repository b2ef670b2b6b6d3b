/*
 * Builds the delivery form and turns its texts into a payload. The constructor creates the lines
 * in the order the user sees them, and check() gives each row its message, then reads them back
 * through errors() to decide. Texts are trimmed and the amount becomes a number only after all
 * rows have passed.
 */
#include "features/quick_actions/presentation/quick_delivery_dialog.h"

#include "features/quick_actions/domain/quick_action_rules.h"
#include "shared/widgets/form_field.h"

#include <QLineEdit>

namespace dovrel {

QuickDeliveryDialog::QuickDeliveryDialog(QWidget* parent)
    : QuickFormDialog(QStringLiteral("توصيل سريع"), 460, QStringLiteral("quickDeliveryDialog"),
                      parent),
      customer_(addLine(QStringLiteral("اسم العميل"), QStringLiteral("deliveryCustomer"),
                        &customerRow_)),
      phone_(addLine(QStringLiteral("الهاتف"), QStringLiteral("deliveryPhone"), &phoneRow_)),
      address_(addLine(QStringLiteral("العنوان"), QStringLiteral("deliveryAddress"), &addressRow_)),
      driver_(addLine(QStringLiteral("السائق"), QStringLiteral("deliveryDriver"), &driverRow_)),
      amount_(addLine(QStringLiteral("المبلغ"), QStringLiteral("deliveryAmount"), &amountRow_)) {
    // The hints steer on-screen keyboards and do not validate; check() decides what is accepted.
    phone_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    amount_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
}

QStringList QuickDeliveryDialog::errors() const {
    return {customerRow_->errorText(), phoneRow_->errorText(), addressRow_->errorText(),
            driverRow_->errorText(), amountRow_->errorText()};
}

bool QuickDeliveryDialog::check() {
    customerRow_->setError(required(customer_->text(), QStringLiteral("اسم العميل مطلوب")));
    phoneRow_->setError(required(phone_->text(), QStringLiteral("الهاتف مطلوب")));
    addressRow_->setError(required(address_->text(), QStringLiteral("العنوان مطلوب")));
    driverRow_->setError(required(driver_->text(), QStringLiteral("اسم السائق مطلوب")));
    // The amount has its own test, which refuses blank text, text that is no number and values not
    // above zero.
    amountRow_->setError(quickAmountError(amount_->text()));
    for (const QString& message : errors()) {
        if (!message.isEmpty()) return false;
    }
    // The values follow the member order of the payload, and four of them are texts, so a swap
    // would still compile. The amount can be dereferenced because quickAmountError passed the same
    // text just above.
    payload_ = Payload{customer_->text().trimmed(), phone_->text().trimmed(),
                       address_->text().trimmed(), driver_->text().trimmed(),
                       *quickAmount(amount_->text())};
    return true;
}

QCoro::Task<std::optional<QuickDeliveryPayload>> QuickDeliveryDialog::show(QWidget* parent) {
    return awaitQuickDialog(QPointer<QuickDeliveryDialog>(new QuickDeliveryDialog(parent)));
}

}  // namespace dovrel
