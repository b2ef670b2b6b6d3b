#pragma once

#include "features/branches/domain/branch.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace dovrel {

// How many documents of each kind name a branch, by branch id.
struct BranchDocumentCounts {
    QHash<QString, int> sales;      // recorded sales
    QHash<QString, int> purchases;  // recorded purchases
    QHash<QString, int> held;       // held sales and carts, which still point at the branch
};

// One line of the branches table.
struct BranchRow {
    Branch branch;
    int availableItems = 0;  // products with a quantity above 0 on the branch
    int salesInvoices = 0;
    int purchaseInvoices = 0;
    bool hasLinkedDocuments = false;
    bool isCurrent = false;

    friend bool operator==(const BranchRow&, const BranchRow&) = default;
};

QList<BranchRow> branchRows(const QList<Branch>& branches, const QString& selectedId,
                            const QHash<QString, int>& availableItems,
                            const BranchDocumentCounts& counts);

struct BranchesSummary {
    qsizetype total = 0;
    qsizetype active = 0;
};
BranchesSummary summarizeBranches(const QList<Branch>& branches);

struct BranchMessages {
    static inline const QString hasDocuments =
        QStringLiteral("لا يمكن حذف الفرع لوجود فواتير أو بيانات مرتبطة به.");
    static inline const QString notDeleted =
        QStringLiteral("تعذر حذف الفرع. قد يكون فرعًا رئيسيًا أو الفرع الأخير المتبقي.");
    static inline const QString missingDeletePermission =
        QStringLiteral("لا تملك صلاحية حذف السجلات.");
    static inline const QString notStored =
        QStringLiteral("تعذر حفظ الفروع، ويعرض الجدول ما هو محفوظ.");
};

// Deleting needs "records.delete" and a branch that no document names.
std::optional<QString> branchDeleteRefusal(const BranchRow& row, bool canDelete);

}  // namespace dovrel
