#include "shared/widgets/text_fitted_columns.h"
#include "support/themed_test.h"

#include <QAbstractListModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace dovrel {
namespace {

using namespace Qt::StringLiterals;
using TextFittedColumnsTest = test::ThemedTest;

constexpr int kLeast = 60;
const QString kNumber = u"PUR-20261217-0001"_s;

// The width the column should have for these texts: its least, its heading, its widest text.
int fittedFor(const QTableView& table, const QStringList& texts) {
    QFont bold = table.font();
    bold.setWeight(QFont::Bold);
    int text = table.horizontalHeader()->fontMetrics().horizontalAdvance(
        table.model()->headerData(0, Qt::Horizontal).toString());
    for (const QString& t : texts) text = std::max(text, QFontMetrics(bold).horizontalAdvance(t));
    return std::max(kLeast, text + TextFittedColumns::textRoom);
}

// Document numbers read as a paged list reads them: refilled at once, or a page added at its end.
class Numbers final : public QAbstractListModel {
public:
    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        return role == Qt::DisplayRole ? QVariant(rows_.at(index.row())) : QVariant();
    }
    void refill(const QStringList& rows) {
        beginResetModel();
        rows_ = rows;
        endResetModel();
    }
    void addPage(const QStringList& page) {
        const int first = static_cast<int>(rows_.size());
        beginInsertRows(QModelIndex(), first, first + static_cast<int>(page.size()) - 1);
        rows_ << page;
        endInsertRows();
    }

private:
    QStringList rows_;
};

// A column of document numbers: widened by a longer number in a page added later, never
// narrowed by a shorter one, and fitted anew to the rows a refill brings.
TEST_F(TextFittedColumnsTest, AColumnFollowsItsLongestTextAsPagesComeAndTheListIsRefilled) {
    Numbers model;
    model.refill({u"V-1"_s});
    QTableView table;
    table.setModel(&model);
    const TextFittedColumns fitted(&table, {{0, kLeast}});
    QHeaderView* header = table.horizontalHeader();
    EXPECT_EQ(header->sectionSize(0), fittedFor(table, {u"V-1"_s}));

    model.addPage({kNumber, u"V-2"_s});
    EXPECT_EQ(header->sectionSize(0), fittedFor(table, {kNumber}));
    EXPECT_EQ(fitted.wantedWidth(0), fittedFor(table, {kNumber}));
    const int wide = header->sectionSize(0);
    model.addPage({u"V-3"_s});
    EXPECT_EQ(header->sectionSize(0), wide);

    model.refill({u"V-4"_s});
    EXPECT_EQ(header->sectionSize(0), fittedFor(table, {u"V-4"_s}));
    EXPECT_LT(header->sectionSize(0), wide);
}

// Only a page of the rows a refill or an added page brings is measured, so neither costs more
// however long the list: a long text past that page does not widen the column.
TEST_F(TextFittedColumnsTest, OnlyAPageOfTheRowsIsMeasured) {
    Numbers model;
    QTableView table;
    table.setModel(&model);
    const TextFittedColumns fitted(&table, {{0, kLeast}});
    QStringList rows(TextFittedColumns::rowsMeasured, u"V-1"_s);
    model.refill(rows + QStringList{kNumber});
    EXPECT_EQ(table.horizontalHeader()->sectionSize(0), fittedFor(table, {u"V-1"_s}));
    model.addPage(rows + QStringList{kNumber});
    EXPECT_EQ(table.horizontalHeader()->sectionSize(0), fittedFor(table, {u"V-1"_s}));
    model.refill(QStringList{kNumber} + rows);
    EXPECT_EQ(table.horizontalHeader()->sectionSize(0), fittedFor(table, {kNumber}));
}

}  // namespace
}  // namespace dovrel
