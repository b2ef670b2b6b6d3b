/*
 * Picks the closing text by trying the four candidates in argument order and returning the first
 * that still has characters after trimming.
 */
#include "features/printing/domain/receipt_footer.h"

namespace dovrel {

QString resolveReceiptFooter(const QString& printerFooter, const QString& designFooter,
                             const QString& invoiceMessage, const QString& footerNote) {
    for (const QString* text : {&printerFooter, &designFooter, &invoiceMessage, &footerNote}) {
        const QString trimmed = text->trimmed();
        if (!trimmed.isEmpty()) return trimmed;
    }
    return {};
}

}  // namespace dovrel
