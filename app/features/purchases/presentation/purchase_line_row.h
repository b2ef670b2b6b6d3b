#pragma once

#include "shared/models/purchase_item.h"

#include <QWidget>

class QLineEdit;
class QLabel;
class QToolButton;

namespace dovrel {

// One line of the draft: name and product id, quantity and cost fields, the line total and a
// delete button. A field acts on Enter and when it is left edited, so a save records what the
// fields show. The cost field shows `costText`, the unit cost at the currency's decimals, so
// that Enter on it unchanged keeps the cost.
class PurchaseLineRow final : public QWidget {
    Q_OBJECT
public:
    PurchaseLineRow(const PurchaseItem& line, const QString& costText, const QString& totalText,
                    QWidget* parent = nullptr);

    // The line as stored now; a field the user is typing into keeps its text.
    void display(const PurchaseItem& line, const QString& costText, const QString& totalText);

    const QString& lineId() const { return lineId_; }
    QLineEdit* quantityField() const { return quantity_; }
    QLineEdit* costField() const { return cost_; }
    QToolButton* removeButton() const { return remove_; }
    QLabel* totalLabel() const { return total_; }

Q_SIGNALS:
    // Only a whole number of at least 1 (quantity) or a finite number of at least 0 (cost) is
    // passed on; anything else is refused with the message to say.
    void quantitySubmitted(const QString& lineId, int quantity);
    void costSubmitted(const QString& lineId, double unitCost);
    void figureRefused(const QString& message);
    void removeRequested(const QString& lineId);

private:
    QString lineId_;
    QString quantityText_;
    QString costText_;
    QLineEdit* quantity_;
    QLineEdit* cost_;
    QLabel* total_;
    QToolButton* remove_;
};

}  // namespace dovrel
