#pragma once

#include <QString>

namespace dovrel {

class ProviderContainer;

// Money of the open store as screens show, edit and compare it: at its currency's decimal
// digits (IQD 0, USD 2, KWD 3), rounded half away from zero. A copy keeps the currency and
// language it was made with.
class StoreMoney {
public:
    explicit StoreMoney(ProviderContainer& container);
    StoreMoney(const QString& currencyCode, QString languageCode);

    int decimals() const { return decimals_; }
    // Money text with the currency symbol: "1,500 د.ع".
    QString format(double amount) const;
    // The editable form of a stored amount, so that submitting it unchanged stores the same
    // value: "2.50" in USD, "3" in IQD.
    QString fieldText(double amount) const;
    double round(double amount) const;
    bool isAboveZero(double amount) const;

private:
    QString currency_;
    QString language_;
    int decimals_ = 0;
};

}  // namespace dovrel
