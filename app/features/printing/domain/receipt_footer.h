#pragma once

#include <QString>

namespace dovrel {

// The closing text of the sale documents: the first of the printer's receipt footer, the
// invoice design's footer, the store's invoice message and the store's footer note that is not
// blank, trimmed; empty when all are blank.
QString resolveReceiptFooter(const QString& printerFooter, const QString& designFooter,
                             const QString& invoiceMessage, const QString& footerNote);

}  // namespace dovrel
