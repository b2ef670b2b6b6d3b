/*
 * Holds the currency list and turns loose currency text into one of its rows. normalizeCode()
 * trims the text, tries the symbol aliases, then the upper-cased code, and falls back to a
 * default; resolve() runs that first and returns the matching row. The rows live in a
 * function-local static that is built on first use and never changed, so the references handed out
 * stay valid until static destruction.
 */
#include "core/utils/currency_catalog.h"

#include <utility>

namespace dovrel {

using namespace Qt::Literals::StringLiterals;

namespace {

// This code must have a row in table(), because resolve() dereferences the lookup for it without a
// null check.
QString fallbackCode() { return u"IQD"_s; }

// Codes must be unique and in upper case, since findRow() compares exactly and stops at the first
// match. The order matters only to callers of options(). The last column sets how many decimals
// CurrencyFormatter prints: with 0 for IQD, 1250.5 becomes "1,251", while with 3 for KWD it
// becomes "1,250.500".
const QList<CurrencyOption>& table() {
    static const QList<CurrencyOption> rows = {
        {u"AED"_s, u"د.إ"_s, u"درهم إماراتي"_s, u"UAE Dirham"_s, 2},
        {u"ARS"_s, u"ARS"_s, u"بيزو أرجنتيني"_s, u"Argentine Peso"_s, 2},
        {u"AUD"_s, u"A$"_s, u"دولار أسترالي"_s, u"Australian Dollar"_s, 2},
        {u"BHD"_s, u"د.ب"_s, u"دينار بحريني"_s, u"Bahraini Dinar"_s, 3},
        {u"BRL"_s, u"R$"_s, u"ريال برازيلي"_s, u"Brazilian Real"_s, 2},
        {u"CAD"_s, u"C$"_s, u"دولار كندي"_s, u"Canadian Dollar"_s, 2},
        {u"CHF"_s, u"CHF"_s, u"فرنك سويسري"_s, u"Swiss Franc"_s, 2},
        {u"CNY"_s, u"¥"_s, u"يوان صيني"_s, u"Chinese Yuan"_s, 2},
        {u"CZK"_s, u"Kč"_s, u"كرونة تشيكية"_s, u"Czech Koruna"_s, 2},
        {u"DKK"_s, u"kr"_s, u"كرونة دنماركية"_s, u"Danish Krone"_s, 2},
        {u"EGP"_s, u"ج.م"_s, u"جنيه مصري"_s, u"Egyptian Pound"_s, 2},
        {u"EUR"_s, u"€"_s, u"يورو"_s, u"Euro"_s, 2},
        {u"GBP"_s, u"£"_s, u"جنيه إسترليني"_s, u"British Pound"_s, 2},
        {u"HKD"_s, u"HK$"_s, u"دولار هونغ كونغ"_s, u"Hong Kong Dollar"_s, 2},
        {u"HUF"_s, u"Ft"_s, u"فورنت مجري"_s, u"Hungarian Forint"_s, 2},
        {u"IDR"_s, u"Rp"_s, u"روبية إندونيسية"_s, u"Indonesian Rupiah"_s, 0},
        {u"ILS"_s, u"₪"_s, u"شيكل"_s, u"Israeli Shekel"_s, 2},
        {u"INR"_s, u"₹"_s, u"روبية هندية"_s, u"Indian Rupee"_s, 2},
        {u"IQD"_s, u"د.ع"_s, u"دينار عراقي"_s, u"Iraqi Dinar"_s, 0},
        {u"IRR"_s, u"﷼"_s, u"ريال إيراني"_s, u"Iranian Rial"_s, 0},
        {u"JOD"_s, u"د.أ"_s, u"دينار أردني"_s, u"Jordanian Dinar"_s, 3},
        {u"JPY"_s, u"¥"_s, u"ين ياباني"_s, u"Japanese Yen"_s, 0},
        {u"KES"_s, u"KSh"_s, u"شلن كيني"_s, u"Kenyan Shilling"_s, 2},
        {u"KRW"_s, u"₩"_s, u"وون كوري"_s, u"South Korean Won"_s, 0},
        {u"KWD"_s, u"د.ك"_s, u"دينار كويتي"_s, u"Kuwaiti Dinar"_s, 3},
        {u"LBP"_s, u"ل.ل"_s, u"ليرة لبنانية"_s, u"Lebanese Pound"_s, 0},
        {u"MAD"_s, u"د.م."_s, u"درهم مغربي"_s, u"Moroccan Dirham"_s, 2},
        {u"MXN"_s, u"MX$"_s, u"بيزو مكسيكي"_s, u"Mexican Peso"_s, 2},
        {u"MYR"_s, u"RM"_s, u"رينغيت ماليزي"_s, u"Malaysian Ringgit"_s, 2},
        {u"NOK"_s, u"kr"_s, u"كرونة نرويجية"_s, u"Norwegian Krone"_s, 2},
        {u"NZD"_s, u"NZ$"_s, u"دولار نيوزيلندي"_s, u"New Zealand Dollar"_s, 2},
        {u"OMR"_s, u"ر.ع."_s, u"ريال عماني"_s, u"Omani Rial"_s, 3},
        {u"PKR"_s, u"₨"_s, u"روبية باكستانية"_s, u"Pakistani Rupee"_s, 2},
        {u"PLN"_s, u"zł"_s, u"زلوتي بولندي"_s, u"Polish Zloty"_s, 2},
        {u"QAR"_s, u"ر.ق"_s, u"ريال قطري"_s, u"Qatari Riyal"_s, 2},
        {u"RON"_s, u"lei"_s, u"ليو روماني"_s, u"Romanian Leu"_s, 2},
        {u"RUB"_s, u"₽"_s, u"روبل روسي"_s, u"Russian Ruble"_s, 2},
        {u"SAR"_s, u"ر.س"_s, u"ريال سعودي"_s, u"Saudi Riyal"_s, 2},
        {u"SEK"_s, u"kr"_s, u"كرونة سويدية"_s, u"Swedish Krona"_s, 2},
        {u"SGD"_s, u"S$"_s, u"دولار سنغافوري"_s, u"Singapore Dollar"_s, 2},
        {u"SYP"_s, u"ل.س"_s, u"ليرة سورية"_s, u"Syrian Pound"_s, 0},
        {u"THB"_s, u"฿"_s, u"بات تايلندي"_s, u"Thai Baht"_s, 2},
        {u"TND"_s, u"د.ت"_s, u"دينار تونسي"_s, u"Tunisian Dinar"_s, 3},
        {u"TRY"_s, u"₺"_s, u"ليرة تركية"_s, u"Turkish Lira"_s, 2},
        {u"USD"_s, u"$"_s, u"دولار أمريكي"_s, u"US Dollar"_s, 2},
        {u"YER"_s, u"﷼"_s, u"ريال يمني"_s, u"Yemeni Rial"_s, 0},
        {u"ZAR"_s, u"R"_s, u"راند جنوب أفريقي"_s, u"South African Rand"_s, 2},
    };
    return rows;
}

// Only symbols that name one currency; shared ones ("kr", "¥", "﷼") are not aliases.
const std::pair<QString, QString>* findAlias(const QString& text) {
    // Each target code needs a row in table(), because normalizeCode() returns it without looking
    // it up.
    static const std::pair<QString, QString> aliases[] = {
        {u"د.ع"_s, u"IQD"_s}, {u"$"_s, u"USD"_s}, {u"€"_s, u"EUR"_s},
        {u"£"_s, u"GBP"_s},   {u"ر.س"_s, u"SAR"_s}, {u"د.إ"_s, u"AED"_s},
    };
    for (const auto& alias : aliases) {
        // The match is exact, so "$" is found but "A$" is not. The pointer refers to the static
        // array and outlives the call.
        if (alias.first == text) return &alias;
    }
    return nullptr;
}

// Returns null for an unknown code; callers must test it or pass a code known to be listed.
const CurrencyOption* findRow(const QString& code) {
    for (const CurrencyOption& row : table()) {
        if (row.code == code) return &row;
    }
    return nullptr;
}

}  // namespace

const QList<CurrencyOption>& CurrencyCatalog::options() { return table(); }

QString CurrencyCatalog::normalizeCode(const QString& code) {
    const QString trimmed = code.trimmed();
    if (trimmed.isEmpty()) return fallbackCode();
    // Checked before upper-casing, as the aliases are symbols rather than codes.
    if (const auto* alias = findAlias(trimmed)) return alias->second;
    const QString upper = trimmed.toUpper();
    // " usd " is trimmed and raised to "USD", which has a row. "kr" becomes "KR", which has none,
    // so the result is the fallback.
    return findRow(upper) ? upper : fallbackCode();
}

const CurrencyOption& CurrencyCatalog::resolve(const QString& code) {
    if (const CurrencyOption* row = findRow(normalizeCode(code))) return *row;
    // Reached only if an alias names a code that has no row; a reference has to be returned in any
    // case.
    return *findRow(fallbackCode());
}

}  // namespace dovrel
