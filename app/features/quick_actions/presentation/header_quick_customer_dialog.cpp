/*
 * Builds the two fields of the customer dialog, checks them when the form is submitted and keeps
 * the trimmed texts as the payload.
 */
#include "features/quick_actions/presentation/header_quick_customer_dialog.h"

#include "shared/widgets/form_field.h"

#include <QLineEdit>

namespace dovrel {

HeaderQuickCustomerDialog::HeaderQuickCustomerDialog(QWidget* parent)
    : QuickFormDialog(QStringLiteral("إضافة عميل"), 380, QStringLiteral("headerQuickCustomerDialog"),
                      parent),
      name_(addLine(QStringLiteral("الاسم"), QStringLiteral("headerCustomerName"), &nameRow_)),
      phone_(addLine(QStringLiteral("رقم الهاتف"), QStringLiteral("headerCustomerPhone"),
                     &phoneRow_)) {
    phone_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
}

bool HeaderQuickCustomerDialog::check() {
    // Both rows get their result before the test below, so the user sees both messages at once and
    // a corrected field loses its old one.
    nameRow_->setError(required(name_->text(), QStringLiteral("الاسم مطلوب")));
    phoneRow_->setError(required(phone_->text(), QStringLiteral("رقم الهاتف مطلوب")));
    if (!nameRow_->errorText().isEmpty() || !phoneRow_->errorText().isEmpty()) return false;
    // Filled on success alone, so a cancelled dialog leaves the payload empty.
    payload_ = Payload{name_->text().trimmed(), phone_->text().trimmed()};
    return true;
}

QCoro::Task<std::optional<QuickCustomerPayload>> HeaderQuickCustomerDialog::show(QWidget* parent) {
    return awaitQuickDialog(QPointer<HeaderQuickCustomerDialog>(new HeaderQuickCustomerDialog(parent)));
}

}  // namespace dovrel
