/*
 * Tests a list model that reads its rows page by page through a source function. A small model of
 * integers stands on top of it, and a counting source hands out consecutive numbers while noting
 * each cursor it is asked for. The tests can thus compare the rows shown, the signals sent and the
 * reads made.
 */
#include "shared/widgets/paged_rows_model.h"

#include <QAbstractListModel>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace dovrel {
namespace {

struct NumberPage {
    QList<int> numbers;
    // The cursor for the next page; empty means that this page was the last.
    std::optional<int> after;
};

class NumberModel final
    : public PagedRowsModel<QAbstractListModel, &NumberPage::numbers, &NumberPage::after> {
public:
    explicit NumberModel(int pageSize) : PagedRowsModel(pageSize) {}
    QVariant data(const QModelIndex& index, int role) const override {
        // Null when the index has no row behind it, which then gives an empty variant.
        const int* n = rowOf(index);
        return n != nullptr && role == Qt::DisplayRole ? QVariant(*n) : QVariant();
    }
};

// Numbers from `from` up to `total`, `limit` at a time, recording each cursor asked for.
NumberModel::PageSource counting(int total, std::vector<std::optional<int>>& asked,
                                 int from = 0) {
    return [total, from, &asked](const std::optional<int>& after, int limit) {
        asked.push_back(after);
        NumberPage page;
        // The cursor is the last number handed out, so reading resumes one after it; without a
        // cursor, from − 1 + 1 starts at from itself.
        int n = after.value_or(from - 1) + 1;
        for (; n < total && page.numbers.size() < limit; ++n) page.numbers << n;
        // Set only while numbers remain. For 10 numbers by 4, the pages end at 3, 7 and 9, and the
        // last has no cursor.
        if (n < total) page.after = n - 1;
        return page;
    };
}

TEST(PagedRowsModel, ReadsOnePageThenAppendsTheNextFromItsCursorUntilNoneIsLeft) {
    NumberModel model(4);
    std::vector<std::optional<int>> asked;
    model.reload(counting(10, asked));
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_TRUE(model.canFetchMore({}));

    // Attached after the first page, so it records just the two appended ranges, 4 to 7 and 8 to
    // 9.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.fetchMore({});
    model.fetchMore({});
    EXPECT_EQ(model.rowCount(), 10);
    EXPECT_FALSE(model.canFetchMore({}));
    ASSERT_EQ(inserted.size(), 2);
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 4);
    EXPECT_EQ(inserted.at(0).at(2).toInt(), 7);
    EXPECT_EQ(inserted.at(1).at(1).toInt(), 8);
    EXPECT_EQ(inserted.at(1).at(2).toInt(), 9);
    EXPECT_EQ(asked, (std::vector<std::optional<int>>{std::nullopt, 3, 7}));

    // Nothing is read past the end, nor under a parent.
    model.fetchMore({});
    EXPECT_EQ(asked.size(), 3U);
    EXPECT_EQ(model.rowCount(model.index(0)), 0);
    for (int row = 0; row < 10; ++row) EXPECT_EQ(model.rowAt(row), row);
    EXPECT_FALSE(model.index(10).data().isValid());
}

TEST(PagedRowsModel, ReloadDropsWhatWasReadAndStartsFromTheNewSourcesFirstPage) {
    NumberModel model(3);
    std::vector<std::optional<int>> first;
    std::vector<std::optional<int>> second;
    model.reload(counting(9, first));
    model.fetchMore({});
    ASSERT_EQ(model.rowCount(), 6);

    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // Leaves 100 and 101, fewer than the page size of 3, so the first page is also the last.
    model.reload(counting(102, second, 100));
    EXPECT_EQ(reset.size(), 1);
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(0).data().toInt(), 100);
    EXPECT_FALSE(model.canFetchMore({}));
    EXPECT_EQ(second, (std::vector<std::optional<int>>{std::nullopt}));

    // An empty source leaves an empty list with nothing to fetch.
    model.reload([](const std::optional<int>&, int) { return NumberPage{}; });
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(model.canFetchMore({}));
}

}  // namespace
}  // namespace dovrel
