/*
 * Builds changed copies of the store's identity, leaving the original untouched.
 */
#include "features/settings/domain/store_settings.h"

#include "core/utils/currency_catalog.h"

namespace dovrel {

StoreSettings StoreSettings::copyWith(const Changes& c) const {
    StoreSettings s = *this;
    // An unset optional keeps the current value, while one holding an empty string clears the
    // field.
    if (c.storeName) s.storeName = *c.storeName;
    if (c.logoPath) s.logoPath = *c.logoPath;
    if (c.phone) s.phone = *c.phone;
    if (c.altPhone) s.altPhone = *c.altPhone;
    if (c.address) s.address = *c.address;
    if (c.email) s.email = *c.email;
    if (c.currency) s.currency = *c.currency;
    if (c.taxNumber) s.taxNumber = *c.taxNumber;
    if (c.footerNote) s.footerNote = *c.footerNote;
    if (c.invoiceMessage) s.invoiceMessage = *c.invoiceMessage;
    // Comes after the overlay, so a kept code is normalized as well as a new one.
    s.currency = CurrencyCatalog::normalizeCode(s.currency);
    return s;
}

}  // namespace dovrel
