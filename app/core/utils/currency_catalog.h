#pragma once

#include "core/utils/currency_option.h"

#include <QList>
#include <QString>

namespace dovrel {

// The fixed list of store currencies. Stored or typed currency text is normalised to one of
// its codes, the Iraqi dinar when nothing matches.
class CurrencyCatalog {
public:
    CurrencyCatalog() = delete;

    // In the order the settings screen offers them.
    static const QList<CurrencyOption>& options();

    // A catalog code: a symbol users type in place of a code ("$", "د.ع") gives its code,
    // otherwise the upper-cased trimmed text when the catalog has it, else "IQD".
    static QString normalizeCode(const QString& code);

    static const CurrencyOption& resolve(const QString& code);
};

}  // namespace dovrel
