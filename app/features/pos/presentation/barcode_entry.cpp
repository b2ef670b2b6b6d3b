/*
 * Checks trimmed text for the form of a barcode: " 12345 " passes, "123" and "12a4" do not.
 */
#include "features/pos/presentation/barcode_entry.h"

namespace dovrel {

bool looksLikeBarcode(const QString& text) {
    const QString code = text.trimmed();
    if (code.size() < 4) return false;
    for (const QChar ch : code) {
        // A plain range test, because QChar::isDigit() would also accept Arabic-Indic digits.
        if (ch < u'0' || ch > u'9') return false;
    }
    return true;
}

}  // namespace dovrel
