/*
 * Asks for a name and a phone number and turns them into a Customer for the caller to store. The
 * static show() runs the whole exchange: it creates the dialog, suspends until it closes, copies
 * the result out and schedules the deletion. Pressing save either shows the name error and leaves
 * the dialog open, or fills result_ and accepts. The id comes from the clock alone, so a caller
 * that stores the customer can put its own in place.
 */
#include "features/sales_invoice/presentation/quick_customer_dialog.h"

#include "core/platform/platform_services.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "core/widgets/await_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace dovrel {

QuickCustomerDialog::QuickCustomerDialog(QWidget* parent)
    : QDialog(parent), name_(new QLineEdit(this)), phone_(new QLineEdit(this)),
      nameError_(new QLabel(this)) {
    setObjectName(QStringLiteral("quickCustomerDialog"));
    setWindowTitle(QStringLiteral("إضافة عميل سريع"));
    setMinimumWidth(380);
    auto* column = new QVBoxLayout(this);
    column->setSpacing(8);
    auto* title = new QLabel(QStringLiteral("إضافة عميل سريع"), this);
    AppTypography::titleLarge().applyTo(title);
    column->addWidget(title);

    name_->setObjectName(QStringLiteral("quickCustomerName"));
    name_->setPlaceholderText(QStringLiteral("اسم العميل"));
    nameError_->setObjectName(QStringLiteral("quickCustomerNameError"));
    AppTypography::bodySmall().withColor(AppColors::errorRed()).applyTo(nameError_);
    nameError_->hide();
    phone_->setObjectName(QStringLiteral("quickCustomerPhone"));
    phone_->setPlaceholderText(QStringLiteral("رقم الهاتف"));
    // Each pair carries the field itself, so the loop can recognise the name and put its error
    // label between that field and the phone's caption.
    for (auto [caption, field] : {std::pair{QStringLiteral("اسم العميل"), name_},
                                  std::pair{QStringLiteral("رقم الهاتف"), phone_}}) {
        column->addWidget(new QLabel(caption, this));
        field->setMinimumHeight(38);
        column->addWidget(field);
        if (field == name_) column->addWidget(nameError_);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("إلغاء"), this);
    cancel->setObjectName(QStringLiteral("quickCustomerCancel"));
    auto* save = new QPushButton(QStringLiteral("حفظ"), this);
    save->setObjectName(QStringLiteral("quickCustomerSave"));
    save->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(save, &QPushButton::clicked, this, [this] { this->save(); });
    buttons->addWidget(cancel);
    buttons->addWidget(save);
    column->addLayout(buttons);
    name_->setFocus();
}

void QuickCustomerDialog::save() {
    const QString name = name_->text().trimmed();
    nameError_->setText(QStringLiteral("اسم العميل مطلوب"));
    nameError_->setVisible(name.isEmpty());
    // Only the name is required, and a name of spaces counts as empty after trimming. A blank
    // phone is accepted and becomes "-".
    if (name.isEmpty()) return;
    const QString phone = phone_->text().trimmed();
    Customer customer;
    customer.id = QStringLiteral("customer-") +
                  QString::number(millisSinceEpoch(platform().clock->now()));
    customer.name = name;
    customer.phone = phone.isEmpty() ? QStringLiteral("-") : phone;
    customer.type = CustomerType::customer;
    customer.balance = 0;
    customer.isActive = true;
    // Set before accept(), since show() reads it as soon as the dialog has finished.
    result_ = customer;
    accept();
}

QCoro::Task<std::optional<Customer>> QuickCustomerDialog::show(QWidget* parent) {
    // The guard turns null if the parent is destroyed during the wait and takes the dialog with
    // it; the caller then gets none.
    QPointer<QuickCustomerDialog> dialog = new QuickCustomerDialog(parent);
    const int result = co_await awaitDialog(dialog);
    std::optional<Customer> customer;
    if (dialog && result == QDialog::Accepted) customer = dialog->result();
    if (dialog) dialog->deleteLater();
    co_return customer;
}

}  // namespace dovrel
