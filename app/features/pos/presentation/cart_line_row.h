#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QToolButton;

namespace dovrel {

// One cart line: delete, name and unit price, quantity field, line total.
class CartLineRow final : public QWidget {
public:
    struct Actions {
        std::function<void()> remove;
        std::function<void()> select;         // a tap on the tile
        std::function<void()> focusQuantity;  // a tap on the quantity field
        std::function<void(const QString&)> typed;
        std::function<void(const QString&)> submitted;
    };

    CartLineRow(const QString& productId, Actions actions, QWidget* parent);

    void display(const QString& name, const QString& priceText, const QString& totalText,
                 bool selected);
    QLineEdit* quantityField() const { return quantity_; }
    QToolButton* removeButton() const { return remove_; }
    const QString& productId() const { return productId_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString productId_;
    Actions actions_;
    QToolButton* remove_ = nullptr;
    QLabel* name_ = nullptr;
    QLabel* price_ = nullptr;
    QLineEdit* quantity_ = nullptr;
    QLabel* total_ = nullptr;
};

}  // namespace dovrel
