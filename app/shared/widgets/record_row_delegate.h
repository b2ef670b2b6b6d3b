#pragma once

#include <QStyledItemDelegate>

namespace dovrel {

// One card per row of a record list (vouchers, journal entries, work shifts), from start to
// end: a tinted badge of one fixed width (none when the model gives no badge text at all), a
// block of up to `lines` lines (bold title, subtitle, small grey detail), equal columns of
// single-line text (a column may be a badge) and, when the row names one, a button: outlined,
// or tonal with an icon; a row may name a second, outlined button that stands before it. The block is as wide as `titleColumns` columns, so the columns of all
// rows line up.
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
        ActionIconRole,   // a Material icon before the button's text; none when empty
        ActionTonalRole,  // bool: a tonal button rather than an outlined one
        ColumnBadgesRole, // QVariantList: an AppBadgeTone makes that column a badge
        SecondActionTextRole, // an outlined button before the row's button; none when empty
    };

    static constexpr int badgeWidth = 96;

    explicit RecordRowDelegate(int titleColumns = 2, int lines = 3, QObject* parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    // Where a row's button and its second button stand, for the row's rectangle.
    static QRect actionRect(const QStyleOptionViewItem& option, const QModelIndex& index);
    static QRect secondActionRect(const QStyleOptionViewItem& option, const QModelIndex& index);

Q_SIGNALS:
    // A click on the row's button, its second button, or anywhere else on the row: one of them
    // for one click.
    void actionClicked(const QModelIndex& index);
    void secondActionClicked(const QModelIndex& index);
    void rowClicked(const QModelIndex& index);

private:
    int titleColumns_;
    int lines_;
};

}  // namespace dovrel
