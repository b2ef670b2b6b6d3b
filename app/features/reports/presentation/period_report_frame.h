#pragma once

#include "features/reports/presentation/report_filter_panel.h"
#include "features/reports/presentation/report_layout.h"

#include <QStringList>
#include <QWidget>

class QAbstractItemModel;
class QLabel;
class QTableView;

namespace dovrel {

class MiniSummaryCard;
class SnackBar;

// The page of a report over a period: title panel with its key figures and the export button,
// the filters, the summary cards and the table, which takes the remaining height.
class PeriodReportFrame final : public QWidget {
    Q_OBJECT

public:
    struct Texts {
        QString title;
        QString line;
        QStringList heroes;  // the title panel's three figures
        ReportFilterPanel::Texts filters;
        QList<ReportLayout::CardSpec> cards;
        int tableWidth = 0;
        QString tableName;
    };

    PeriodReportFrame(const Texts& texts, const ReportFiltersState& filters,
                      QAbstractItemModel* model, QWidget* parent = nullptr);

    ReportFilterPanel* filterPanel() const { return filters_; }
    QTableView* table() const { return table_; }
    MiniSummaryCard* card(int index) const { return cards_.value(index); }
    SnackBar* snackBar() const { return snackBar_; }
    void setFigures(const QStringList& cards, const QStringList& heroes);

Q_SIGNALS:
    void exportRequested();

private:
    QWidget* buildTitle(const Texts& texts);

    ReportFilterPanel* filters_ = nullptr;
    QTableView* table_ = nullptr;
    QList<MiniSummaryCard*> cards_;
    QList<QLabel*> heroes_;
    SnackBar* snackBar_ = nullptr;
};

}  // namespace dovrel
