/*
 * Holds the Arabic texts that validateVoucherDraft returns for a draft it refuses, a separate one
 * for each reason.
 */
#pragma once

#include <QString>

namespace dovrel {

// What the voucher check answers, in the order the checks run.
struct VoucherMessages {
    static inline const QString tooFewLines = QStringLiteral("أضف سطرين على الأقل في السند.");
    static inline const QString amountNotPositive =
        QStringLiteral("المبلغ يجب أن يكون أكبر من صفر.");
    static inline const QString unbalanced =
        QStringLiteral("السند غير متوازن. يجب أن يتساوى المدين مع الدائن.");
    // Quotes the caption «من حساب» that the form puts on the counterparty box of a receipt; the
    // two must stay the same for the user to find the box.
    static inline const QString receiptWithoutCounterparty =
        QStringLiteral("اختر الحساب المقابل في «من حساب» قبل حفظ سند القبض.");
    // Quotes the payment caption «إلى حساب» in the same way.
    static inline const QString paymentWithoutCounterparty =
        QStringLiteral("اختر الحساب المقابل في «إلى حساب» قبل حفظ سند الصرف.");
    // Used for journal vouchers, whose lines have no fixed counterparty.
    static inline const QString lineWithoutAccount =
        QStringLiteral("اختر حسابًا لكل سطر من سطور السند.");
    static inline const QString receiptWithoutCashDebit =
        QStringLiteral("سند القبض يجب أن يمر على الصندوق أو البنك في جهة المدين.");
    static inline const QString paymentWithoutCashCredit =
        QStringLiteral("سند الصرف يجب أن يمر على الصندوق أو البنك في جهة الدائن.");
};

}  // namespace dovrel
