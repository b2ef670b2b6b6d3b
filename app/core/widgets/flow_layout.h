#pragma once

#include <QLayout>
#include <QList>

namespace dovrel {

// Lays its items out in a row and wraps them onto further rows when the width runs out, in the
// widget's direction. Items keep their size hints; an item given a stretch shares the room left
// on its row with the other stretched items of that row.
class FlowLayout final : public QLayout {
public:
    explicit FlowLayout(QWidget* parent = nullptr, int horizontalSpacing = 10,
                        int verticalSpacing = 10);
    ~FlowLayout() override;

    // Adds a widget that grows by `stretch` shares of what its row leaves free.
    void addWidget(QWidget* widget, int stretch = 0);

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(items_.size()); }
    QLayoutItem* itemAt(int index) const override { return items_.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    int arrange(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> items_;
    QList<int> stretches_;
    int hSpacing_;
    int vSpacing_;
};

}  // namespace dovrel
