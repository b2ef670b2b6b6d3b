#pragma once

#include "shared/models/product_category.h"

#include <QDialog>

#include <optional>

class QLineEdit;

namespace dovrel {

class DialogButtons;
class FormField;

// Adds or renames a category; closes (Accepted) with both names trimmed once the Arabic name
// is given.
class CategoryFormDialog final : public QDialog {
public:
    struct Names {
        QString nameAr;
        QString nameEn;
    };

    CategoryFormDialog(const std::optional<ProductCategory>& category, QWidget* parent = nullptr);

    const std::optional<Names>& result() const { return result_; }
    QLineEdit* nameArEdit() const { return nameAr_; }
    QLineEdit* nameEnEdit() const { return nameEn_; }
    FormField* nameArField() const { return nameArField_; }
    DialogButtons* buttons() const { return buttons_; }

    void submit();

private:
    QLineEdit* nameAr_ = nullptr;
    QLineEdit* nameEn_ = nullptr;
    FormField* nameArField_ = nullptr;
    DialogButtons* buttons_ = nullptr;
    std::optional<Names> result_;
};

}  // namespace dovrel
