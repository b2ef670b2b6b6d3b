#pragma once

#include <QStyledItemDelegate>

class QEvent;

namespace dovrel {

// A label tile with a copies stepper (minus, the number, plus). The number is typed into a small
// field laid over the stepper whose every edit gives its number at once (1 when it reads as
// none). Each kind of tile says where its stepper stands and when it may be used.
class CopiesTileDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

Q_SIGNALS:
    void copiesChanged(int row, int copies);

protected:
    struct Shape {
        int tileHeight = 0;
        int gapBelow = 0;  // between tiles
        int copiesRole = 0;
        QString fieldName;  // the typed number's field
    };

    CopiesTileDelegate(Shape shape, QObject* parent);

    // How a tile takes a mouse event: not at all, taken without acting (a press, so that one
    // click acts once), or acted on (a left button's release).
    enum class Click { NotTaken, Taken, Released };
    static Click clickOf(const QEvent* event);

    virtual QRect stepperRect(const QRect& tile, Qt::LayoutDirection direction) const = 0;
    // Whether the stepper works for this row now.
    virtual bool stepperEnabled(const QModelIndex& index) const;

    QRect tileOf(const QStyleOptionViewItem& option) const;
    int copiesOf(const QModelIndex& index) const;
    // A click at `at` on the stepper opens the number's field or steps the copies; false when
    // `at` is not on the stepper.
    bool clickStepper(const QStyleOptionViewItem& option, const QModelIndex& index,
                      const QPoint& at);

private:
    Shape shape_;
};

}  // namespace dovrel
