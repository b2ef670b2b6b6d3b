#include "features/products/presentation/product_details_dialog.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "features/products/domain/product_listing.h"
#include "shared/widgets/captioned_field.h"
#include "shared/widgets/dialog_scroll_body.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace dovrel {

ProductDetailsDialog::ProductDetailsDialog(const Product& product,
                                           const QList<ProductCategory>& categories,
                                           const QString& languageCode, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("productDetailsDialog"));
    // A popup takes every click while it is shown, and one outside it closes it.
    setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Popup);
    setWindowTitle(product.nameAr);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(12);
    column->addWidget(styledLabel(product.nameAr, AppTypography::headlineSmall(), this));
    // Notes of any length scroll with the lines in a low window; the name and the close button
    // stay in sight.
    auto* body = new DialogScrollBody(this);
    column->addWidget(body, 1);
    auto* lines = new QWidget(this);
    lines->setObjectName(QStringLiteral("detailLines"));
    lines->setFixedWidth(540);
    auto* grid = new QGridLayout(lines);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(10);
    grid->setColumnMinimumWidth(0, 130);
    int row = 0;
    for (const ProductDetailLine& line : productDetailLines(product, categories, languageCode)) {
        auto* label = styledLabel(line.label, AppTypography::bodyMedium().withColor(AppColors::muted()),
                                  lines);
        label->setFixedWidth(130);
        auto* value = styledLabel(line.value, AppTypography::titleSmall(), lines);
        value->setObjectName(QStringLiteral("detailValue"));
        value->setWordWrap(true);
        // Beside its label whatever the text: a wrapped label would place digits by their own
        // direction, at the far side.
        value->setAlignment(QStyle::visualAlignment(layoutDirection(), Qt::AlignLeading) |
                            Qt::AlignAbsolute | Qt::AlignTop);
        grid->addWidget(label, row, 0, Qt::AlignTop);
        grid->addWidget(value, row, 1);
        ++row;
    }
    grid->setColumnStretch(1, 1);
    body->column()->addWidget(lines);
    auto* close = new QPushButton(QStringLiteral("إغلاق"), this);
    close->setObjectName(QStringLiteral("close"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    column->addLayout(buttons);
}

}  // namespace dovrel
