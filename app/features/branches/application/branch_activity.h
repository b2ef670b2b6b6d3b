#pragma once

#include <QHash>
#include <QObject>
#include <QString>

namespace dovrel {

// What the branches screen needs from features that build on the branches: the stock on each
// branch and whether the signed-in user may delete records. The composition layer provides it,
// so the branches never depend on the features above them.
class BranchActivity : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Per branch id, the number of products with a quantity above 0.
    virtual QHash<QString, int> availableItems() const = 0;
    // Whether the signed-in user holds "records.delete".
    virtual bool canDeleteRecords() const = 0;

Q_SIGNALS:
    // Stock, documents or permissions changed: the figures are read again.
    void changed();
};

}  // namespace dovrel
