#pragma once

#include <QAbstractListModel>
#include <QList>

#include <functional>
#include <optional>
#include <utility>

namespace dovrel {

// A list of stored records read a page at a time as the view scrolls. The source reads up to
// `limit` records after a key (from the first when none) and gives the key the next page
// starts after, none at the end. Subclasses put a record into the view's roles.
template <typename Record, typename Key>
class PagedRecordModel : public QAbstractListModel {
public:
    struct Page {
        QList<Record> records;
        std::optional<Key> next;
    };
    using Source = std::function<Page(std::optional<Key> after, int limit)>;
    static constexpr int pageSize = 100;

    using QAbstractListModel::QAbstractListModel;

    // Starts again from the source's first page.
    void reload(Source source) {
        beginResetModel();
        source_ = std::move(source);
        Page first = source_(std::nullopt, pageSize);
        records_ = std::move(first.records);
        next_ = std::move(first.next);
        endResetModel();
    }

    const Record& record(int row) const { return records_.at(row); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(records_.size());
    }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override {
        if (!index.isValid() || index.row() >= records_.size()) return {};
        return recordData(records_.at(index.row()), role);
    }
    bool canFetchMore(const QModelIndex& parent) const override {
        return !parent.isValid() && next_.has_value();
    }
    void fetchMore(const QModelIndex& parent) override {
        if (!canFetchMore(parent)) return;
        Page page = source_(next_, pageSize);
        next_ = std::move(page.next);
        if (page.records.isEmpty()) return;
        const auto first = static_cast<int>(records_.size());
        beginInsertRows(QModelIndex(), first, first + static_cast<int>(page.records.size()) - 1);
        records_.append(std::move(page.records));
        endInsertRows();
    }

protected:
    virtual QVariant recordData(const Record& record, int role) const = 0;

private:
    Source source_;
    QList<Record> records_;
    std::optional<Key> next_;
};

}  // namespace dovrel
