#include "shared/widgets/rows_in_sight.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHeaderView>
#include <QListView>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace dovrel {

namespace {

int heightForRows(QAbstractItemView* view, int rows) {
    int height = 2 * view->frameWidth();
    if (auto* table = qobject_cast<QTableView*>(view)) {
        table->horizontalHeader()->ensurePolished();
        if (!table->horizontalHeader()->isHidden()) {
            height += table->horizontalHeader()->sizeHint().height();
        }
        const int rowHeight = std::max(view->sizeHintForRow(0), table->verticalHeader()->defaultSectionSize());
        height += rows * std::max(rowHeight, 0);
    } else {
        // Rows of a list may differ in height (a card whose parts wrap): the first rows are
        // measured, the first one standing for those not there yet, and an empty list's rows
        // measured by its delegate, so that the rows that come later have room.
        const int count = view->model() ? view->model()->rowCount(view->rootIndex()) : 0;
        int first = view->sizeHintForRow(0);
        if (first < 0 && view->itemDelegate()) {
            first = view->itemDelegate()->sizeHint(QStyleOptionViewItem(), QModelIndex()).height();
        }
        first = std::max(first, 0);
        for (int row = 0; row < rows; ++row) {
            height += row < count ? std::max(view->sizeHintForRow(row), first) : first;
        }
        // A list spaces its rows apart, and from its top and foot.
        if (auto* list = qobject_cast<QListView*>(view)) height += (rows + 1) * list->spacing();
    }
    if (view->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) {
        height += view->horizontalScrollBar()->sizeHint().height();
    }
    return height;
}

// Measures the view again when it is shown or its style changes.
class RowsInSight final : public QObject {
public:
    RowsInSight(QAbstractItemView* view, int rows)
        : QObject(view), view_(view), viewport_(view->viewport()), rows_(rows) {
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
        if (QAbstractItemModel* model = view->model()) {
            // Rows that come or go, or rows of another height.
            for (const auto change : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
                connect(model, change, this, &RowsInSight::apply);
            }
            connect(model, &QAbstractItemModel::modelReset, this, &RowsInSight::apply);
            connect(model, &QAbstractItemModel::layoutChanged, this, &RowsInSight::apply);
        }
        apply();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == view_ && (event->type() == QEvent::Show ||
                                 event->type() == QEvent::StyleChange ||
                                 event->type() == QEvent::FontChange)) {
            apply();
        }
        // Cards whose parts wrap take another height at another width.
        if (watched == viewport_ && event->type() == QEvent::Resize &&
            static_cast<QResizeEvent*>(event)->size().width() !=
                static_cast<QResizeEvent*>(event)->oldSize().width()) {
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
    // Held here: the view, half torn down, still sends events to the filter while it goes.
    QWidget* viewport_;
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
