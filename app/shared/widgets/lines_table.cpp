#include "shared/widgets/lines_table.h"

#include "shared/widgets/text_fitted_columns.h"

#include <QHeaderView>
#include <QScrollArea>
#include <QTableWidget>

namespace dovrel {

namespace {

// A figure column is never narrower than a short heading.
constexpr int kLeastFittedWidth = 64;

}  // namespace

QWidget* linesTable(const QString& objectName, const QStringList& headers,
                    const QList<QStringList>& rows, const QList<int>& sharing, int minimumWidth,
                    QWidget* parent) {
    auto* table = new QTableWidget(static_cast<int>(rows.size()), static_cast<int>(headers.size()));
    table->setObjectName(objectName);
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    // Titles start where their cells start.
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    table->setMinimumWidth(minimumWidth);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows.at(r).size() && c < headers.size(); ++c) {
            table->setItem(r, c, new QTableWidgetItem(rows.at(r).at(c)));
        }
    }
    fitLinesColumns(table, sharing);
    auto* scroller = new QScrollArea(parent);
    scroller->setWidget(table);
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return scroller;
}

void fitLinesColumns(QTableView* table, const QList<int>& sharing) {
    QHeaderView* header = table->horizontalHeader();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Fixed);
    QMap<int, int> fitted;
    for (int c = 0; c < header->count(); ++c) {
        if (sharing.contains(c)) {
            header->setSectionResizeMode(c, QHeaderView::Stretch);
        } else {
            fitted.insert(c, kLeastFittedWidth);
        }
    }
    // The lines are all there when the table is made: measured once, and again when it shows
    // in its style's font.
    new TextFittedColumns(table, fitted);
}

}  // namespace dovrel
