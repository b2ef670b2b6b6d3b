#include "features/pos/presentation/barcode_entry.h"

namespace dovrel {

QString asciiDigits(const QString& text) {
    QString out = text;
    for (QChar& ch : out) {
        const char16_t u = ch.unicode();
        if (u >= 0x0660 && u <= 0x0669)
            ch = QChar(u'0' + (u - 0x0660));
        else if (u >= 0x06F0 && u <= 0x06F9)
            ch = QChar(u'0' + (u - 0x06F0));
    }
    return out;
}

bool looksLikeBarcode(const QString& text) {
    const QString code = text.trimmed();
    if (code.size() < 4) return false;
    for (const QChar ch : code) {
        if (ch < u'0' || ch > u'9') return false;
    }
    return true;
}

}  // namespace dovrel
