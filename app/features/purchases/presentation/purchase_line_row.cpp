#include "features/purchases/presentation/purchase_line_row.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"
#include "core/utils/number_text.h"
#include "core/widgets/elided_label.h"
#include "shared/widgets/captioned_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace dovrel {

PurchaseLineRow::PurchaseLineRow(const PurchaseItem& line, const QString& costText,
                                 const QString& totalText, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("purchaseLine"));
    setAttribute(Qt::WA_StyledBackground);
    // A long draft scrolls; its rows keep their height.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 8, 12, 8);
    column->setSpacing(6);

    auto* head = new QHBoxLayout;
    auto* names = new QVBoxLayout;
    names->setSpacing(0);
    names->addWidget(new ElidedLabel(line.productName, AppTypography::titleSmall(), this));
    names->addWidget(new ElidedLabel(
        line.productId, AppTypography::bodySmall().withColor(AppColors::muted()), this));
    head->addLayout(names, 1);
    remove_ = new QToolButton(this);
    remove_->setObjectName(QStringLiteral("purchaseLineRemove"));
    remove_->setIcon(MaterialIcon::icon(QStringLiteral("delete"), AppColors::errorRed()));
    remove_->setToolTip(QStringLiteral("حذف"));
    remove_->setAutoRaise(true);
    remove_->setCursor(Qt::PointingHandCursor);
    head->addWidget(remove_, 0, Qt::AlignTop);
    column->addLayout(head);

    auto* fields = new QHBoxLayout;
    fields->setSpacing(10);
    quantity_ = new QLineEdit(QString::number(line.quantity), this);
    quantity_->setObjectName(QStringLiteral("purchaseLineQuantity"));
    quantity_->setInputMethodHints(Qt::ImhDigitsOnly);
    fields->addWidget(captioned(QStringLiteral("الكمية"), quantity_, this, 2, 36), 1);
    cost_ = new QLineEdit(costText, this);
    cost_->setObjectName(QStringLiteral("purchaseLineCost"));
    cost_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    fields->addWidget(captioned(QStringLiteral("الكلفة"), cost_, this, 2, 36), 1);
    total_ = styledLabel(totalText, AppTypography::titleSmall().withColor(AppColors::brandOrange()),
                         this);
    total_->setObjectName(QStringLiteral("purchaseLineTotal"));
    total_->setAlignment(Qt::AlignTrailing | Qt::AlignBottom);
    fields->addWidget(total_, 1, Qt::AlignBottom);
    column->addLayout(fields);

    const QString id = line.id;
    connect(quantity_, &QLineEdit::returnPressed, this, [this, id] {
        if (const auto q = parseWholeNumber(quantity_->text())) Q_EMIT quantitySubmitted(id, *q);
    });
    connect(cost_, &QLineEdit::returnPressed, this, [this, id] {
        if (const auto c = parseFiniteNumber(cost_->text())) Q_EMIT costSubmitted(id, *c);
    });
    connect(remove_, &QToolButton::clicked, this, [this, id] { Q_EMIT removeRequested(id); });
}

}  // namespace dovrel
