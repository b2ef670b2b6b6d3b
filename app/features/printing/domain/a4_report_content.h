#pragma once

#include "features/printing/domain/info_line.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace dovrel {

// A plain A4 document, right to left: a title, lines of text, label-value lines and a table
// whose header row is repeated on every page it continues on.
struct A4ReportContent {
    QString title;
    double gapAfterTitle = 12;  // points
    QStringList lines;
    double gapBeforeTable = 16;
    // The label in bold in a column of detailLabelWidth points, the value in the rest.
    QList<InfoLine> details;
    double detailLabelWidth = 110;
    double gapBelowDetail = 8;
    QStringList columns;  // no table without columns
    QList<double> columnFlex;  // relative widths; equal without
    QList<QStringList> rows;
    // Rows after `rows`, a batch per call until an empty one: a long report is read while it is
    // drawn, never held whole.
    std::function<QList<QStringList>()> moreRows;
    // A document of one page cuts what does not fit on it.
    bool singlePage = false;
};

}  // namespace dovrel
