/*
 * Prepares what is sent to a supplier's chat: the number reduced to digits, the message for an
 * entry or a report, and the link that joins them. supplierChatNumber comes first, as its result
 * is the digits whatsAppChatUrl puts in the path.
 */
#include "features/shortages/domain/shortage_share.h"

#include "core/utils/number_text.h"
#include "shared/models/customer.h"

namespace dovrel {

std::optional<QString> supplierChatNumber(const Customer& supplier) {
    const QString written = latinDigits(supplier.whatsapp ? *supplier.whatsapp : supplier.phone);
    QString digits;
    for (const QChar ch : written) {
        // Signs, spaces and brackets drop out, so "+12 (3)" becomes "123". No country code is
        // added.
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) digits += ch;
    }
    if (digits.isEmpty()) return std::nullopt;
    return digits;
}

QString shortageEntryMessage(const ShortageEntry& entry, const QString& branchName) {
    QString message = QStringLiteral("نقص مادة: ") + entry.itemName + QStringLiteral("، الكمية: ") +
                      QString::number(entry.quantity) + QStringLiteral("، الحالة: ") +
                      shortageStatusLabel(entry.status) + QStringLiteral("، الفرع: ") +
                      (branchName.isEmpty() ? QStringLiteral("-") : branchName);
    // Unlike the branch, a missing supplier leaves its whole phrase out.
    if (entry.supplierName) message += QStringLiteral("، المورد: ") + *entry.supplierName;
    return message;
}

QString shortageReportMessage(const ShortageReportSummary& s) {
    return QStringLiteral("تقرير نواقص: عدد السجلات ") + QString::number(s.totalEntries) +
           QStringLiteral("، إجمالي الكميات ") + QString::number(s.totalQuantity) +
           QStringLiteral("، تم التجهيز ") + QString::number(s.completedCount) +
           QStringLiteral("، قيد التجهيز ") + QString::number(s.preparingCount) +
           QStringLiteral("، الجديد ") + QString::number(s.freshCount) +
           QStringLiteral("، الملغي ") + QString::number(s.cancelledCount) + QStringLiteral(".");
}

QUrl whatsAppChatUrl(const QString& digits, const QString& message) {
    // The listed characters are left as they are, besides the unreserved ones Qt already keeps. An
    // "&" or "#" in the message is escaped, so it can't end the text parameter early.
    const QByteArray text = QUrl::toPercentEncoding(message, QByteArrayLiteral("!*'()"));
    // The text is already encoded, so the URL is built from encoded bytes; a "%" the user typed
    // arrives as "%25" and stays so.
    return QUrl::fromEncoded(QByteArrayLiteral("https://wa.me/") + digits.toLatin1() +
                                 QByteArrayLiteral("?text=") + text,
                             QUrl::StrictMode);
}

}  // namespace dovrel
