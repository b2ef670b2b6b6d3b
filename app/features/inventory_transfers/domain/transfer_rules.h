#pragma once

#include "features/inventory_transfers/domain/inventory_transfer.h"
#include "shared/models/product.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace dovrel {

namespace TransferMessages {
inline const QString sameBranch = QStringLiteral("لا يمكن التحويل من الفرع إلى نفس الفرع.");
inline const QString sendingBranchGone =
    QStringLiteral("الفرع المرسل لم يعد ضمن فروع المتجر، اختر فرعًا آخر.");
inline const QString receivingBranchGone =
    QStringLiteral("الفرع المستلم لم يعد ضمن فروع المتجر، اختر فرعًا آخر.");
inline const QString noItems = QStringLiteral("أضف عنصرًا واحدًا على الأقل قبل حفظ التحويل.");
inline const QString quantityNotPositive = QStringLiteral("كل الكميات يجب أن تكون أكبر من صفر.");
inline const QString productNotFound = QStringLiteral("تعذر العثور على المنتج المحدد.");
// Followed by the product's Arabic name and ".".
inline const QString notEnoughStock = QStringLiteral("الكمية غير متوفرة في الفرع المصدر للمنتج ");
inline const QString notStored =
    QStringLiteral("تعذر حفظ التحويل المخزني، لم يتغير المخزون. حاول مرة أخرى.");
// The screen's own.
inline const QString noReceivingBranch = QStringLiteral("اختر الفرع المستلم للتحويل.");
inline const QString addQuantityNotPositive = QStringLiteral("الكمية يجب أن تكون أكبر من صفر.");
inline const QString saved = QStringLiteral("تم حفظ التحويل المخزني وتحديث المخزون.");
}  // namespace TransferMessages

namespace TransferRules {

inline const QString numberPrefix = QStringLiteral("TRN");

// The first failed check of a transfer, in order: the branches (different, and both still of the
// store: `takesDocuments`), the items, then per item its quantity, its product and the sending
// branch's stock of it. None when it may be saved.
std::optional<QString> refusal(const QString& fromBranchId, const QString& toBranchId,
                               const std::function<bool(const QString&)>& takesDocuments,
                               const QList<InventoryTransferItem>& items,
                               const std::function<const Product*(const QString&)>& findProduct,
                               const std::function<qint64(const Product&)>& available);

// The draft after adding an amount of the product: the product's item raised, or a new one.
QList<InventoryTransferItem> withAdded(QList<InventoryTransferItem> draft, const Product& product,
                                       int amount);
// The amount typed in the quantity field: a whole number, else 0.
int typedAmount(const QString& text);

// Products listed for the sending branch: held there (available above 0) and matching the
// search (trimmed, small letters) in a name, the barcode or the SKU.
bool isOffered(const Product& product, qint64 available, const QString& loweredSearch);

}  // namespace TransferRules

}  // namespace dovrel
