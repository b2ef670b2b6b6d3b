/*
 * Draws the cells and the header of the users table and works out its column widths and row
 * height. Text, state and background come from the model through its roles; the delegate itself
 * holds only whether deleting is allowed. Row actions are numbered by their enum value, and that
 * number fixes the icon, its place in the cell and what is reported on a click. The header view
 * shares the check box drawing with the rows, and only asks for a change, leaving it to its owner
 * to set the new state.
 */
#include "features/users/presentation/users_table_delegate.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_typography.h"
#include "core/widgets/app_badge.h"
#include "features/users/presentation/users_table_model.h"
#include "shared/widgets/table_cell_painter.h"

#include <QAbstractItemModel>
#include <QPainter>

#include <algorithm>

namespace dovrel {

namespace {

constexpr int cellPadding = TableCellPainter::padding;

// The fonts are made on each call, so no QFont exists before the application does. Measuring and
// painting both take them from here, which keeps widths and heights true to what is drawn.
QFont cellFont() { return AppTypography::bodyMedium().withWeight(QFont::DemiBold).font; }
QFont nameFont() { return AppTypography::bodyMedium().withWeight(QFont::ExtraBold).font; }
QFont emailFont() { return AppTypography::labelSmall().font; }

QString iconOf(UserRowAction action, bool active) {
    switch (action) {
        case UserRowAction::Edit: return QStringLiteral("edit");
        case UserRowAction::Password: return QStringLiteral("key");
        case UserRowAction::Permissions: return QStringLiteral("admin_panel_settings");
        case UserRowAction::Toggle:
            // Shows what a press will do, not the present state: an active user gets the pause
            // icon.
            return active ? QStringLiteral("pause") : QStringLiteral("play_arrow");
        case UserRowAction::Delete: return QStringLiteral("delete");
    }
    return {};
}

void drawLine(QPainter* painter, const QRect& rect, const QFont& font, const QColor& color,
              const QString& text, Qt::Alignment alignment) {
    TableCellPainter::paintLine(*painter, rect, font, color, text, alignment);
}

}  // namespace

// Widens columns where needed and never narrows them. If a caption with its padding and 4 spare
// pixels takes 104, a column wanted at 90 becomes 104, while one wanted at 210 stays.
QList<int> UsersTableDelegate::fittedWidths(QList<int> wanted, const QAbstractItemModel& model) {
    // The same font in which CheckHeaderView paints the captions; change both together.
    const QFontMetrics caption(nameFont());
    for (int column = 0; column < wanted.size(); ++column) {
        const QString text = model.headerData(column, Qt::Horizontal).toString();
        if (text.isEmpty()) continue;
        wanted[column] =
            std::max(wanted[column], caption.horizontalAdvance(text) + 2 * cellPadding + 4);
    }
    // The list may be shorter than the table, so the column is checked before it is used as an
    // index.
    if (UsersTableModel::LastLoginColumn < wanted.size()) {
        // Measures a sample with the shape of a real stamp, such as "2026/04/19 - 09:20", so the
        // date fits even when the caption is shorter.
        const int stamp = QFontMetrics(cellFont()).horizontalAdvance(QStringLiteral("0000/00/00 - 00:00"));
        int& width = wanted[UsersTableModel::LastLoginColumn];
        width = std::max(width, stamp + 2 * cellPadding + 4);
    }
    return wanted;
}

UsersTableDelegate::UsersTableDelegate(QObject* parent)
    : RowActionsDelegate(UsersTableModel::ActionsColumn, userRowActionCount, parent) {}

QRect UsersTableDelegate::actionRect(const QRect& cell, UserRowAction action,
                                     Qt::LayoutDirection direction) {
    // The enum value is the place in the cell, so reordering the enum moves the buttons.
    return TableCellPainter::actionRect(cell, static_cast<int>(action), direction);
}

QString UsersTableDelegate::actionTooltip(UserRowAction action, bool active) {
    switch (action) {
        case UserRowAction::Edit: return QStringLiteral("تعديل");
        case UserRowAction::Password: return QStringLiteral("كلمة المرور");
        case UserRowAction::Permissions: return QStringLiteral("الصلاحيات");
        // Names the coming change, in step with the icon.
        case UserRowAction::Toggle: return active ? QStringLiteral("إيقاف") : QStringLiteral("تفعيل");
        case UserRowAction::Delete: return QStringLiteral("حذف");
    }
    return {};
}

void UsersTableDelegate::paintCheckBox(QPainter& painter, const QRect& cell, bool checked) {
    // An 18 pixel square around the cell's centre. The half pixel puts its edges on pixel centres,
    // where a thin antialiased line stays sharp: a centre at x = 23 gives edges at 14.5 and 32.5.
    const QRectF box(cell.center().x() - 9 + 0.5, cell.center().y() - 9 + 0.5, 18, 18);
    TableCellPainter::paintCheckBox(painter, box, checked, 1);
}

// Ignores the cell, so rows with and without an e-mail are equally high. Lines of 20 and 14 pixels
// need 46 with the margin and get the minimum of 52; lines of 24 and 18 get 54. The width is 0
// because the columns are sized by fittedWidths().
QSize UsersTableDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    const int twoLines = QFontMetrics(nameFont()).height() + QFontMetrics(emailFont()).height();
    return {0, std::max(52, twoLines + 12)};
}

void UsersTableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    // The view uses one painter for many cells, so the direction and hints set here must be undone
    // by restore() at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Leading alignment is resolved by the painter's direction, so it has to follow the view's.
    painter->setLayoutDirection(option.direction);
    const QRect cell = option.rect;
    const QVariant background = index.data(Qt::BackgroundRole);
    // A row without a background gives an invalid QVariant, which doesn't convert, and nothing is
    // filled.
    if (background.canConvert<QBrush>()) painter->fillRect(cell, background.value<QBrush>());
    // A faint rule between rows.
    painter->fillRect(QRect(cell.left(), cell.bottom(), cell.width(), 1), AppColors::lightLine());

    const QRect inner = cell.adjusted(cellPadding, 0, -cellPadding, 0);
    const Qt::Alignment leading = Qt::AlignLeading | Qt::AlignVCenter;
    const bool active = index.data(UsersTableModel::ActiveRole).toBool();
    switch (index.column()) {
        case UsersTableModel::CheckColumn:
            paintCheckBox(*painter, cell, index.data(Qt::CheckStateRole).toInt() == Qt::Checked);
            break;
        case UsersTableModel::NameColumn: {
            const QString email = index.data(UsersTableModel::EmailRole).toString();
            if (email.isEmpty()) {
                drawLine(painter, inner, nameFont(), AppColors::ink(),
                         index.data().toString(), leading);
                // Leaves the switch and not the method, so restore() still runs. Without an e-mail
                // the name has the full height and sits in the middle.
                break;
            }
            const int nameHeight = QFontMetrics(nameFont()).height();
            const int emailHeight = QFontMetrics(emailFont()).height();
            // Centres the two lines as one block: with the centre at 26 and heights of 20 and 14,
            // the name starts at 9 and the e-mail at 29.
            const int top = inner.center().y() - (nameHeight + emailHeight) / 2;
            drawLine(painter, QRect(inner.left(), top, inner.width(), nameHeight), nameFont(),
                     AppColors::ink(), index.data().toString(), leading);
            drawLine(painter, QRect(inner.left(), top + nameHeight, inner.width(), emailHeight),
                     emailFont(), AppColors::muted(), email, leading);
            break;
        }
        case UsersTableModel::StatusColumn: {
            const AppBadge::Colors colors =
                AppBadge::colors(active ? AppBadgeTone::Success : AppBadgeTone::Accent);
            TableCellPainter::paintPill(*painter, inner, 0, index.data().toString(),
                                        colors.background, colors.text, option.direction);
            break;
        }
        case UsersTableModel::ActionsColumn: {
            QList<TableCellPainter::Action> actions;
            // Goes through the actions in enum order, so each icon is drawn at the place
            // actionRect() gives for it.
            for (int i = 0; i < userRowActionCount; ++i) {
                const auto action = static_cast<UserRowAction>(i);
                const bool isDelete = action == UserRowAction::Delete;
                // An action that isn't allowed stays in the list, marked as disabled, so the
                // others keep their places.
                actions.append({iconOf(action, active),
                                isDelete ? AppColors::errorRed() : AppColors::darkOrange(),
                                actionEnabled(index, i)});
            }
            TableCellPainter::paintActions(*painter, cell, actions, option.direction);
            break;
        }
        case UsersTableModel::LastLoginColumn:
            // "2026/04/19 - 09:20" reads left to right, at the cell's start.
            painter->setLayoutDirection(Qt::LeftToRight);
            // The painter's direction no longer tells where the cell starts, so the side is taken
            // from the option. AlignAbsolute keeps left and right from being mirrored.
            drawLine(painter, inner, cellFont(), AppColors::ink(), index.data().toString(),
                     Qt::AlignAbsolute | Qt::AlignVCenter |
                         (option.direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft));
            break;
        default:
            drawLine(painter, inner, cellFont(), AppColors::ink(), index.data().toString(),
                     leading);
    }
    painter->restore();
}

bool UsersTableDelegate::actionEnabled(const QModelIndex&, int action) const {
    // Only Delete depends on the flag, which the users tab sets from the recordsDelete permission;
    // the other actions are enabled in each row.
    return static_cast<UserRowAction>(action) != UserRowAction::Delete || deleteEnabled_;
}

// Reads the user's state from the row, since the text for Toggle depends on it, and leaves the
// wording to the static overload.
QString UsersTableDelegate::actionTooltip(const QModelIndex& index, int action) const {
    return actionTooltip(static_cast<UserRowAction>(action),
                         index.data(UsersTableModel::ActiveRole).toBool());
}

CheckHeaderView::CheckHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    // A QHeaderView made directly isn't clickable by default and wouldn't send sectionClicked.
    setSectionsClickable(true);
    connect(this, &QHeaderView::sectionClicked, this, [this](int section) {
        // Sends the wanted state but leaves checked_ as it is. The users tab changes the selection
        // and then calls setChecked() with what the selection really covers.
        if (section == UsersTableModel::CheckColumn) Q_EMIT checkToggled(!checked_);
    });
}

// Sends no signal, so the tab can call it from its own handler without starting a loop.
void CheckHeaderView::setChecked(bool checked) {
    if (checked_ == checked) return;
    checked_ = checked;
    viewport()->update();
}

// Replaces the base class's painting altogether, so the background, the bottom line and the
// caption are all drawn here.
void CheckHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    painter->save();
    painter->fillRect(rect, AppColors::white());
    painter->fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), AppColors::line());
    if (logicalIndex == UsersTableModel::CheckColumn) {
        UsersTableDelegate::paintCheckBox(*painter, rect, checked_);
    } else {
        // There is no style option here to take the direction from, so the header's own is used to
        // place the caption at the leading side.
        painter->setLayoutDirection(layoutDirection());
        drawLine(painter, rect.adjusted(cellPadding, 0, -cellPadding, 0),
                 AppTypography::bodyMedium().withWeight(QFont::ExtraBold).font, AppColors::ink(),
                 model()->headerData(logicalIndex, Qt::Horizontal).toString(),
                 Qt::AlignLeading | Qt::AlignVCenter);
    }
    painter->restore();
}

}  // namespace dovrel
