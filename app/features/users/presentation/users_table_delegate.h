#pragma once

#include "shared/widgets/row_actions_delegate.h"

#include <QHeaderView>

#include <optional>

class QPainter;

namespace dovrel {

// The icon buttons at the end of each user row, in order.
enum class UserRowAction { Edit, Password, Permissions, Toggle, Delete };
inline constexpr int userRowActionCount = 5;

// Paints the users table: ticks, the name over the e-mail, the status badge and the row's icon
// buttons; a click on an enabled icon reports its action.
class UsersTableDelegate final : public RowActionsDelegate {
public:
    explicit UsersTableDelegate(QObject* parent = nullptr);

    // Without "records.delete" the delete icon is drawn disabled and does nothing.
    void setDeleteEnabled(bool enabled) { deleteEnabled_ = enabled; }
    bool deleteEnabled() const { return deleteEnabled_; }

    // Where an action's icon sits in its cell; the row's start is its right in Arabic.
    static QRect actionRect(const QRect& cell, UserRowAction action,
                            Qt::LayoutDirection direction);
    static QString actionTooltip(UserRowAction action, bool active);
    static void paintCheckBox(QPainter& painter, const QRect& cell, bool checked);
    // The wanted widths, each widened where its column's caption or a last sign-in's date
    // and time would be cut.
    static QList<int> fittedWidths(QList<int> wanted, const QAbstractItemModel& model);

    bool actionEnabled(const QModelIndex& index, int action) const override;
    QString actionTooltip(const QModelIndex& index, int action) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    bool deleteEnabled_ = true;
};

// The table's header with a tick box over the first column: ticked while every listed user is
// selected; a click asks for all or none.
class CheckHeaderView final : public QHeaderView {
    Q_OBJECT

public:
    explicit CheckHeaderView(QWidget* parent = nullptr);

    void setChecked(bool checked);
    bool isChecked() const { return checked_; }

Q_SIGNALS:
    void checkToggled(bool checked);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    bool checked_ = false;
};

}  // namespace dovrel
