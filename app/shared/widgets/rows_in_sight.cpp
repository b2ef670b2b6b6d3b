#include "shared/widgets/rows_in_sight.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHeaderView>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace dovrel {

namespace {

int heightForRows(QAbstractItemView* view, int rows) {
    int height = 2 * view->frameWidth();
    int rowHeight = view->sizeHintForRow(0);
    // An empty list is measured by its delegate, so that the rows that come later have room.
    if (rowHeight < 0 && view->itemDelegate()) {
        rowHeight = view->itemDelegate()->sizeHint(QStyleOptionViewItem(), QModelIndex()).height();
    }
    // A list spaces its rows apart, and from its top and foot.
    if (auto* list = qobject_cast<QListView*>(view)) {
        height += (rows + 1) * list->spacing();
    }
    if (auto* table = qobject_cast<QTableView*>(view)) {
        table->horizontalHeader()->ensurePolished();
        if (!table->horizontalHeader()->isHidden()) {
            height += table->horizontalHeader()->sizeHint().height();
        }
        rowHeight = std::max(rowHeight, table->verticalHeader()->defaultSectionSize());
    }
    height += rows * std::max(rowHeight, 0);
    if (view->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) {
        height += view->horizontalScrollBar()->sizeHint().height();
    }
    return height;
}

// Measures the view again when it is shown or its style changes.
class RowsInSight final : public QObject {
public:
    RowsInSight(QAbstractItemView* view, int rows) : QObject(view), view_(view), rows_(rows) {
        view->installEventFilter(this);
        apply();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == view_ && (event->type() == QEvent::Show ||
                                 event->type() == QEvent::StyleChange ||
                                 event->type() == QEvent::FontChange)) {
            apply();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void apply() {
        view_->ensurePolished();
        const int height = heightForRows(view_, rows_);
        if (view_->minimumHeight() != height) view_->setMinimumHeight(height);
    }

    QAbstractItemView* view_;
    int rows_;
};

}  // namespace

QWidget* scrollingPageBody(QWidget* screen, const QString& objectName) {
    auto* scroll = new QScrollArea(screen);
    scroll->setObjectName(objectName);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* body = new QWidget(scroll);
    body->setAutoFillBackground(false);
    scroll->setWidget(body);
    auto* outer = new QVBoxLayout(screen);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    return body;
}

void keepRowsInSight(QAbstractItemView* view, int rows) { new RowsInSight(view, rows); }

}  // namespace dovrel
