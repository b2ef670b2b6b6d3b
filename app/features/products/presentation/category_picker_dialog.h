#pragma once

#include "shared/models/product_category.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QPushButton;

namespace dovrel {

// Chooses the category a selection moves to; closes (Accepted) with its id, none when no
// category is offered.
class CategoryPickerDialog final : public QDialog {
public:
    CategoryPickerDialog(const QList<ProductCategory>& offered, const QString& languageCode,
                         QWidget* parent = nullptr);

    std::optional<QString> chosen() const;
    QComboBox* categoryBox() const { return box_; }
    QPushButton* applyButton() const { return apply_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    QComboBox* box_ = nullptr;
    QPushButton* apply_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace dovrel
