/*
 * Shows a form with an Arabic and an English category name, filled in when a category is given and
 * empty otherwise. The confirm button runs submit(), which either marks the Arabic field with an
 * error and keeps the dialog open, or stores both names and accepts. Cancelling rejects the dialog
 * without storing anything.
 */
#include "features/products/presentation/category_form_dialog.h"

#include "core/theme/app_typography.h"
#include "shared/widgets/captioned_field.h"
#include "shared/widgets/dialog_buttons.h"
#include "shared/widgets/form_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dovrel {

CategoryFormDialog::CategoryFormDialog(const std::optional<ProductCategory>& category,
                                       QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("categoryFormDialog"));
    // The presence of a category changes just the title and the starting texts; the id is not
    // kept, so the caller must remember which category is being edited.
    const QString title = category ? QStringLiteral("تعديل الفئة") : QStringLiteral("إضافة فئة");
    setWindowTitle(title);
    setFixedWidth(440);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(12);
    column->addWidget(styledLabel(title, AppTypography::headlineSmall(), this));
    nameAr_ = new QLineEdit(category ? category->nameAr : QString(), this);
    nameAr_->setObjectName(QStringLiteral("nameAr"));
    nameArField_ = new FormField(QStringLiteral("اسم الفئة"), nameAr_, this);
    column->addWidget(nameArField_);
    nameEn_ = new QLineEdit(category ? category->nameEn : QString(), this);
    nameEn_->setObjectName(QStringLiteral("nameEn"));
    column->addWidget(new FormField(QStringLiteral("الاسم بالإنجليزية اختياري"), nameEn_, this));
    buttons_ = new DialogButtons(QStringLiteral("حفظ"), this);
    connect(buttons_->cancelButton(), &QPushButton::clicked, this, &QDialog::reject);
    connect(buttons_->confirmButton(), &QPushButton::clicked, this, [this] { submit(); });
    column->addWidget(buttons_);
}

void CategoryFormDialog::submit() {
    const QString ar = nameAr_->text().trimmed();
    // Set on each attempt, so a corrected name also clears the earlier error. A name of blanks
    // trims to empty and is refused.
    nameArField_->setError(ar.isEmpty() ? std::optional(QStringLiteral("الحقل مطلوب"))
                                        : std::nullopt);
    if (ar.isEmpty()) return;
    // Stored before accept(), so the names are ready when the dialog finishes. The English name
    // may be empty.
    result_ = Names{ar, nameEn_->text().trimmed()};
    accept();
}

}  // namespace dovrel
