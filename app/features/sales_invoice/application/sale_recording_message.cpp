/*
 * Chooses the Arabic sentence for a recording problem. The switch names its cases without a
 * default, so a compiler can warn when a new problem has no text.
 */
#include "features/sales_invoice/application/sale_recording_message.h"

namespace dovrel {

QString saleRecordingProblemText(SaleRecordingProblem problem, const QString& shortProductName) {
    switch (problem) {
        case SaleRecordingProblem::none: return QString();
        case SaleRecordingProblem::noLines:
            return QStringLiteral("الفاتورة فارغة، أضف صنفًا واحدًا على الأقل.");
        case SaleRecordingProblem::noOpenShift:
            return QStringLiteral("يجب فتح فترة عمل قبل إتمام أي عملية بيع.");
        case SaleRecordingProblem::shiftOnLostBranch:
            return QStringLiteral("فترة العمل المفتوحة على فرع لم يعد ضمن فروع المتجر. أغلقها "
                                  "وافتح فترة جديدة قبل البيع.");
        case SaleRecordingProblem::beyondStock:
            // The product name replaces %1; the other cases ignore the argument.
            return QStringLiteral("الرصيد الحالي لا يكفي لبيع «%1». عدّل الكمية أو الرصيد، أو "
                                  "فعّل البيع بالسالب.")
                .arg(shortProductName);
        case SaleRecordingProblem::notStored:
            return QStringLiteral("تعذر حفظ البيع ولم يُسجَّل منه شيء. حاول مرة أخرى.");
    }
    // Reached by a value outside the named cases, which gives an empty text as none does.
    return QString();
}

}  // namespace dovrel
