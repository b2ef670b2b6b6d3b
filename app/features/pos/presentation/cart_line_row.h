#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

namespace dovrel {

// One cart line: delete, name and unit price, quantity field, line total.
class CartLineRow final : public QWidget {
    Q_OBJECT
public:
    CartLineRow(const QString& productId, QWidget* parent);

    void display(const QString& name, const QString& priceText, const QString& totalText,
                 bool selected);
    QLineEdit* quantityField() const { return quantity_; }
    QToolButton* removeButton() const { return remove_; }
    const QString& productId() const { return productId_; }
    void setProductId(const QString& productId) { productId_ = productId; }

Q_SIGNALS:
    void removeRequested();
    void tapped();            // a tap on the tile
    void quantityTapped();    // a tap on the quantity field

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString productId_;
    QToolButton* remove_ = nullptr;
    QLabel* name_ = nullptr;
    QLabel* price_ = nullptr;
    QLineEdit* quantity_ = nullptr;
    QLabel* total_ = nullptr;
};

}  // namespace dovrel
