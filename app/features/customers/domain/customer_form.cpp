/*
 * Carries a customer between its stored record and the text fields of a dialog, in both
 * directions. customerFormFor() fills the form, customerFromForm() checks it and builds the
 * record, and both take the same optional `edited`, whose absence means a new customer. Nothing is
 * kept between calls, so the caller holds the edited record until the save.
 */
#include "features/customers/domain/customer_form.h"

#include "core/utils/number_text.h"
#include "core/utils/money_rounding.h"

namespace dovrel {

namespace {

// Turns text that is blank after trimming into none, so that optional fields are stored as absent
// and not as empty strings.
std::optional<QString> nonEmpty(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
}

}  // namespace

CustomerForm customerFormFor(const std::optional<Customer>& edited,
                             const QStringList& branchIds, int decimals) {
    CustomerForm form;
    if (!branchIds.isEmpty()) form.branchId = branchIds.first();
    if (!edited) {
        form.balance = QStringLiteral("0");
        return form;
    }
    form.name = edited->name;
    form.phone = edited->phone;
    form.whatsapp = edited->whatsapp.value_or(QString());
    form.balance = MoneyRounding::text(edited->balance, decimals);
    form.address = edited->address.value_or(QString());
    form.notes = edited->notes.value_or(QString());
    form.type = edited->type;
    // Replaces the first branch set above only on a match: with branches a and b, a customer of
    // branch c stays on a.
    if (edited->branchId && branchIds.contains(*edited->branchId)) form.branchId = edited->branchId;
    form.isActive = edited->isActive;
    return form;
}

std::optional<QString> requiredFieldError(const QString& text) {
    if (text.trimmed().isEmpty()) return QStringLiteral("الحقل مطلوب");
    return std::nullopt;
}

std::optional<Customer> customerFromForm(const CustomerForm& form,
                                         const std::optional<Customer>& edited,
                                         const QString& newId) {
    if (requiredFieldError(form.name) || requiredFieldError(form.phone)) return std::nullopt;
    Customer customer;
    customer.id = edited ? edited->id : newId;
    customer.name = form.name.trimmed();
    customer.phone = form.phone.trimmed();
    customer.type = form.type;
    customer.balance = parseFiniteNumber(form.balance.trimmed()).value_or(0);
    // Reads the phone just trimmed into the record, so the phone has to be assigned first.
    customer.whatsapp = nonEmpty(form.whatsapp).value_or(customer.phone);
    customer.address = nonEmpty(form.address);
    customer.notes = nonEmpty(form.notes);
    customer.branchId = form.branchId;
    // The form has no field for this time, so an edit must carry it over.
    customer.lastTransactionAt = edited ? edited->lastTransactionAt : std::nullopt;
    customer.isActive = form.isActive;
    return customer;
}

std::optional<QString> whatsAppNumber(const Customer& customer) {
    const QString raw = customer.whatsapp.value_or(customer.phone).trimmed();
    if (raw.isEmpty() || raw == QLatin1String("-")) return std::nullopt;
    QString digits;
    for (const QChar c : raw) {
        // Spaces, brackets and dashes drop out: "+12 (34)-5" becomes "+12345".
        if (c.isDigit() || c == QLatin1Char('+')) digits.append(c);
    }
    return digits;
}

}  // namespace dovrel
