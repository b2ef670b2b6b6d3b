#pragma once

#include <QStyledItemDelegate>

namespace dovrel {

// One card per row of a record list (vouchers, journal entries, work shifts), from start to
// end: a tinted badge of one fixed width (none when the model gives no badge text at all), a
// block of up to `lines` lines (bold title, subtitle, small grey detail), equal columns of
// single-line text and, when the row names one, a button. The block is as wide as
// `titleColumns` columns, so the columns of all rows line up.
class RecordRowDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    enum Role {
        BadgeTextRole = Qt::UserRole + 100,
        BadgeColorRole,   // QColor
        TitleRole,
        SubtitleRole,
        DetailRole,       // the third line; none when empty
        ColumnsRole,      // QStringList
        ColumnColorsRole, // QVariantList of QColor, ink when missing
        ActionTextRole,   // no button when empty
    };

    static constexpr int badgeWidth = 96;

    explicit RecordRowDelegate(int titleColumns = 2, int lines = 3, QObject* parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    // Where a row's button stands, for the row's rectangle.
    static QRect actionRect(const QStyleOptionViewItem& option, const QModelIndex& index);

Q_SIGNALS:
    // A click on the row's button, or anywhere else on the row: never both for one click.
    void actionClicked(const QModelIndex& index);
    void rowClicked(const QModelIndex& index);

private:
    int titleColumns_;
    int lines_;
};

}  // namespace dovrel
