#pragma once

#include <QAbstractItemModel>
#include <QList>

#include <functional>
#include <optional>
#include <utility>

namespace dovrel {

template <typename T>
struct PageMemberTraits;

template <typename Page, typename Member>
struct PageMemberTraits<Member Page::*> {
    using PageType = Page;
    using MemberType = Member;
};

// Rows of a history that grows, read a page at a time as the view scrolls. `Page` is the
// storage's page record: `RowsMember` its rows and `NextMember` the cursor of the page after
// it (none: nothing more). `Base` is QAbstractListModel or QAbstractTableModel; the subclass
// gives data() and, for a table, columnCount().
template <typename Base, auto RowsMember, auto NextMember>
class PagedRowsModel : public Base {
public:
    using Page = typename PageMemberTraits<decltype(RowsMember)>::PageType;
    using Rows = typename PageMemberTraits<decltype(RowsMember)>::MemberType;
    using Row = typename Rows::value_type;
    using Next = typename PageMemberTraits<decltype(NextMember)>::MemberType;
    // Reads up to `limit` rows from the cursor (from the first when none).
    using PageSource = std::function<Page(const Next&, int)>;

    explicit PagedRowsModel(int pageSize, QObject* parent = nullptr)
        : Base(parent), pageSize_(pageSize) {}

    // Starts again from the source's first page.
    void reload(PageSource source) {
        restart(std::move(source), [] {});
    }

    const Row& rowAt(int row) const { return rows_.at(row); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }

    bool canFetchMore(const QModelIndex& parent) const override {
        return !parent.isValid() && next_.has_value();
    }

    void fetchMore(const QModelIndex& parent) override {
        if (!canFetchMore(parent)) return;
        Page page = source_(next_, pageSize_);
        next_ = std::move(page.*NextMember);
        Rows& more = page.*RowsMember;
        if (more.isEmpty()) return;
        const auto first = static_cast<int>(rows_.size());
        this->beginInsertRows(QModelIndex(), first, first + static_cast<int>(more.size()) - 1);
        rows_.append(std::move(more));
        this->endInsertRows();
    }

protected:
    // As reload(); `alsoChange` updates the subclass's own state inside the same reset, so no
    // view sees old rows beside new settings.
    template <typename AlsoChange>
    void restart(PageSource source, AlsoChange&& alsoChange) {
        this->beginResetModel();
        std::forward<AlsoChange>(alsoChange)();
        source_ = std::move(source);
        Page first = source_(Next{}, pageSize_);
        rows_ = std::move(first.*RowsMember);
        next_ = std::move(first.*NextMember);
        this->endResetModel();
    }

    // The row of an index, or none outside the rows.
    const Row* rowOf(const QModelIndex& index) const {
        if (!index.isValid() || index.row() >= rows_.size()) return nullptr;
        return &rows_.at(index.row());
    }

    const Rows& rows() const { return rows_; }

private:
    int pageSize_;
    PageSource source_;
    Rows rows_;
    Next next_;
};

}  // namespace dovrel
