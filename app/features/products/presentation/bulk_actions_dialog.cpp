/*
 * Builds a dialog with one wide button per bulk action and a close button below. A click on a tile
 * stores its action in chosen_ and accepts the dialog; the close button rejects it and leaves
 * chosen_ empty. The tiles are also reachable by action, through the object names given to them
 * while building.
 */
#include "features/products/presentation/bulk_actions_dialog.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/app_typography.h"
#include "core/theme/material_icon.h"
#include "shared/widgets/captioned_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace dovrel {

namespace {

// What one tile is built from. The name becomes the button's object name, by which tile() finds it
// again, so it must equal the entry for the same action in that method's list.
struct Tile {
    BulkAction action;
    const char* name;
    QString label;
    const char* icon;
};

}  // namespace

BulkActionsDialog::BulkActionsDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("bulkActionsDialog"));
    const QString title = QStringLiteral("إجراءات جماعية");
    setWindowTitle(title);
    setFixedWidth(420);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(8);
    column->addWidget(styledLabel(title, AppTypography::headlineSmall(), this));
    const Tile tiles[] = {
        {BulkAction::Activate, "activate", QStringLiteral("تفعيل المنتجات المحددة"), "check_circle"},
        {BulkAction::Stop, "stop", QStringLiteral("إيقاف المنتجات المحددة"), "block"},
        {BulkAction::ChangeCategory, "changeCategory", QStringLiteral("تغيير الفئة جماعيًا"),
         "category"},
        {BulkAction::Delete, "delete", QStringLiteral("حذف المنتجات المحددة"), "delete"},
    };
    for (const Tile& t : tiles) {
        // Deleting alone is shown in the error colour, on both icon and text; the other tiles have
        // an orange icon and ink text.
        const bool danger = t.action == BulkAction::Delete;
        const QColor colour = danger ? AppColors::errorRed() : AppColors::brandOrange();
        // The icon and the text stand together at the tile's start, as in a list; the
        // button's own label would centre the text away from its icon.
        auto* button = new QPushButton(this);
        button->setObjectName(QLatin1String(t.name));
        // The button has no text of its own, so assistive tools get the label from here.
        button->setAccessibleName(t.label);
        button->setProperty("danger", danger);
        button->setProperty("tile", true);
        AppStyleSheet::setVariant(button, ButtonVariant::Text);
        auto* row = new QHBoxLayout(button);
        row->setContentsMargins(12, 8, 12, 8);
        row->setSpacing(12);
        auto* icon = new QLabel(button);
        icon->setObjectName(QStringLiteral("tileIcon"));
        icon->setPixmap(MaterialIcon::pixmap(QLatin1String(t.icon), colour, 22));
        auto* text = styledLabel(
            t.label, AppTypography::titleSmall().withColor(danger ? colour : AppColors::ink()),
            button);
        text->setObjectName(QStringLiteral("tileText"));
        // The labels cover much of the button. Letting mouse events pass through them makes a
        // click on the icon or the text reach the button.
        for (QLabel* part : {icon, text}) part->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(icon);
        row->addWidget(text);
        row->addStretch(1);
        // A push button works out its size from its own text and icon, which are empty here, not
        // from a layout placed inside it. Without this minimum the row could be squeezed.
        button->setMinimumHeight(row->sizeHint().height());
        // The action is captured by value because the tiles array ends with the constructor, while
        // clicks come later. It is stored before accept(), so it is there once the dialog reports
        // its result.
        connect(button, &QPushButton::clicked, this, [this, action = t.action] {
            chosen_ = action;
            accept();
        });
        column->addWidget(button);
    }
    auto* close = new QPushButton(QStringLiteral("إغلاق"), this);
    close->setObjectName(QStringLiteral("close"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    column->addSpacing(8);
    column->addLayout(buttons);
}

// The enum value is the index, so this list must follow the order of BulkAction: ChangeCategory is
// 2 and gives "changeCategory". A new action needs an entry here as well as a tile in the
// constructor.
QPushButton* BulkActionsDialog::tile(BulkAction action) const {
    static const char* names[] = {"activate", "stop", "changeCategory", "delete"};
    return findChild<QPushButton*>(QLatin1String(names[static_cast<int>(action)]));
}

}  // namespace dovrel
