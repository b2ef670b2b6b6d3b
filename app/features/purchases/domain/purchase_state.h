#pragma once

#include "shared/models/purchase.h"

#include <QString>

#include <cstdint>

namespace dovrel {

// The draft being edited and what the screen shows of the saved purchases; the saved ones
// themselves stay in the store and are read in pages.
struct PurchaseState {
    Purchase draft;
    std::int64_t savedCount = 0;
    double savedTotal = 0;

    friend bool operator==(const PurchaseState&, const PurchaseState&) = default;
};

namespace PurchaseMessages {
inline const QString notStored =
    QStringLiteral("تعذر حفظ فاتورة الشراء، لم يتغير شيء. حاول مرة أخرى.");
inline const QString quantityRefused = QStringLiteral("أدخل كمية صحيحة أكبر من صفر.");
inline const QString costRefused = QStringLiteral("الكلفة غير صالحة.");
// The draft named a branch the store no longer lists; it now stands on the branch shown.
inline const QString branchMoved = QStringLiteral(
    "لم تُحفظ فاتورة الشراء لأن فرعها لم يعد ضمن فروع المتجر، ونُقلت إلى الفرع الظاهر. راجعها ثم احفظ.");
}  // namespace PurchaseMessages

enum class PurchaseSaveOutcome {
    saved,
    empty,      // the draft has no lines: nothing happened
    notStored,  // the store refused a write: nothing was kept, the draft stays
    branchMoved,  // the draft's branch was gone: nothing was kept, the draft moved to the one shown
};

}  // namespace dovrel
