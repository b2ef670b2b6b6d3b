/*
 * Builds the parts of a details screen in the order the screen uses them. The screen first swaps
 * its old content for an empty column, then fills that column either with the single card for a
 * missing record or with a head of back button and meta cards. The functions keep no state, so the
 * caller holds the returned pointers.
 */
#include "shared/widgets/details_page.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"
#include "core/widgets/app_surface.h"
#include "core/widgets/flow_layout.h"
#include "shared/widgets/captioned_field.h"
#include "shared/widgets/meta_card.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace dovrel {

QVBoxLayout* freshDetailsContent(QWidget* screen, QWidget*& content) {
    // Deleting takes every widget inside the old content with it at once, so pointers kept from an
    // earlier fill must not be used afterwards. A null content is fine on the first fill; the
    // reference leaves the caller holding the new widget.
    delete content;
    content = new QWidget(screen);
    screen->layout()->addWidget(content);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    return column;
}

void addMissingRecordCard(QVBoxLayout* column, QWidget* content, const QString& text,
                          const QString& objectName) {
    auto* missing = styledLabel(text, AppTypography::titleMedium(), nullptr);
    missing->setObjectName(objectName);
    missing->setAlignment(Qt::AlignCenter);
    column->addWidget(new AppSurface(missing, QMargins(24, 48, 24, 48), content));
    column->addStretch(1);
}

QPushButton* detailsBackButton(const QString& objectName, QWidget* parent) {
    auto* back = new QPushButton(
        MaterialIcon::icon(QStringLiteral("arrow_forward"), AppColors::ink()),
        QStringLiteral("رجوع"), parent);
    back->setObjectName(objectName);
    AppStyleSheet::setVariant(back, ButtonVariant::Outlined);
    return back;
}

DetailsHead makeDetailsHead(const QString& backObjectName) {
    DetailsHead head;
    // The head has no parent yet: the caller has to place it, and the other pieces belong to it.
    head.widget = new QWidget;
    head.column = new QVBoxLayout(head.widget);
    head.column->setContentsMargins(0, 0, 0, 0);
    head.column->setSpacing(14);
    head.top = new QHBoxLayout;
    head.back = detailsBackButton(backObjectName, head.widget);
    head.top->addWidget(head.back);
    head.top->addStretch(1);
    head.column->addLayout(head.top);
    auto* cards = new QWidget(head.widget);
    head.cards = new FlowLayout(cards, 12, 12);
    head.cards->setContentsMargins(0, 0, 0, 0);
    head.column->addWidget(cards);
    return head;
}

void addMetaCard(QLayout* cards, QWidget* parent, const char* icon, const QString& label,
                 const QString& value, const char* objectName) {
    // Both C strings are read as Latin-1, so text in other scripts can only go in the label and
    // the value.
    auto* card = new MetaCard(QString::fromLatin1(icon), label, value, parent);
    card->setObjectName(QString::fromLatin1(objectName));
    cards->addWidget(card);
}

}  // namespace dovrel
