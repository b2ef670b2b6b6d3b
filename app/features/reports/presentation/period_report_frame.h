#pragma once

#include "features/reports/presentation/report_filter_panel.h"
#include "features/reports/presentation/report_layout.h"

#include <QStringList>
#include <QWidget>

class QAbstractItemModel;
class QTableView;

namespace dovrel {

class FigurePill;
class ReportSummaryCard;
class SnackBar;

// The page of a report over a period: title panel with its key figures and the export button,
// the filters, the summary cards and the table, which takes the remaining height.
class PeriodReportFrame final : public QWidget {
    Q_OBJECT

public:
    struct Texts {
        QString title;
        QString line;
        QList<ReportLayout::CardSpec> heroes;  // the title panel's three figures
        ReportFilterPanel::Texts filters;
        QList<ReportLayout::CardSpec> cards;
        // The table's columns from `firstPinned` on are its figures, which stay in sight; the
        // `givingWay` ones share the free width and give way first; the others fit their texts.
        int firstPinned = 0;
        QList<int> givingWay;
        QString tableName;
    };

    PeriodReportFrame(const Texts& texts, const ReportFiltersState& filters,
                      QAbstractItemModel* model, QWidget* parent = nullptr);

    ReportFilterPanel* filterPanel() const { return filters_; }
    QTableView* table() const { return table_; }
    ReportSummaryCard* card(int index) const { return cards_.value(index); }
    FigurePill* hero(int index) const { return heroes_.value(index); }
    SnackBar* snackBar() const { return snackBar_; }
    void setFigures(const QStringList& cards, const QStringList& heroes);

    bool eventFilter(QObject* watched, QEvent* event) override;

Q_SIGNALS:
    void exportRequested();

private:
    QWidget* buildTitle(const Texts& texts);
    void sizeColumns(const Texts& texts);
    void shareFreeWidth();

    ReportFilterPanel* filters_ = nullptr;
    QTableView* table_ = nullptr;
    QList<ReportSummaryCard*> cards_;
    QList<FigurePill*> heroes_;
    SnackBar* snackBar_ = nullptr;
    QList<int> givingWay_;
    bool sharing_ = false;
};

}  // namespace dovrel
