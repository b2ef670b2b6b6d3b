#pragma once

#include "core/utils/date_time.h"
#include "shared/models/customer.h"

#include <QList>
#include <QString>

#include <optional>

namespace dovrel {

// What the customer dialog holds while it is open.
struct CustomerForm {
    QString name;
    QString phone;
    QString whatsapp;
    QString balance;  // as typed
    QString address;
    QString notes;
    CustomerType type = CustomerType::customer;
    std::optional<QString> branchId{};
    bool isActive = true;

    friend bool operator==(const CustomerForm&, const CustomerForm&) = default;
};

// The dialog's start: the edited customer's values with the balance at the currency's decimals
// (so that an untouched save keeps it), or empty text, balance "0", type customer and active.
// The branch is the customer's when the list has it, else the list's first, else none.
CustomerForm customerFormFor(const std::optional<Customer>& edited,
                             const QStringList& branchIds, int decimals);

// "الحقل مطلوب" for a name or phone that is blank after trimming.
std::optional<QString> requiredFieldError(const QString& text);

// The customer the save returns, or none while a required field is blank. A new customer takes
// `newId`; a balance that is not a finite number is 0; an
// empty WhatsApp number takes the phone; the edited customer's id and last transaction stay.
std::optional<Customer> customerFromForm(const CustomerForm& form,
                                         const std::optional<Customer>& edited,
                                         const QString& newId);

// The WhatsApp number of the customer (else its phone) reduced to digits and "+", or none when
// it is blank or "-".
std::optional<QString> whatsAppNumber(const Customer& customer);

}  // namespace dovrel
