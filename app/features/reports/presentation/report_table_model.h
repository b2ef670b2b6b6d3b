/*
 * Turns a list of column descriptions into a table model over paged rows. A report's subclass
 * passes its columns to setColumns; data() then finds the row, picks the column and calls its
 * functions for text and colour. Paging comes from the base class, and the template arguments name
 * the members of a page that hold its rows and its continuation.
 */
#pragma once

#include "core/theme/app_colors.h"
#include "shared/widgets/paged_rows_model.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>

#include <functional>
#include <utility>

namespace dovrel {

// What a report's column shows of a record.
template <typename Row>
struct ReportColumn {
    using Text = std::function<QString(const Row&)>;
    using Color = std::function<QColor(const Row&)>;

    ReportColumn(QString heading_, Text text_, Color color_ = nullptr, bool bold_ = false)
        : heading(std::move(heading_)), text(std::move(text_)), color(std::move(color_)),
          bold(bold_) {}

    QString heading;
    Text text;
    Color color;  // ink when none
    bool bold;
};

// A period report's table, a page of records at a time, newest first. Each report gives its
// columns: the heading, the text of a record, its colour where it is not ink, and whether it is
// bold.
template <auto RowsMember, auto NextMember>
class ReportTableModel : public PagedRowsModel<QAbstractTableModel, RowsMember, NextMember> {
    using Paged = PagedRowsModel<QAbstractTableModel, RowsMember, NextMember>;

public:
    using Row = typename Paged::Row;
    using Money = std::function<QString(double)>;

    using Column = ReportColumn<Row>;

    // Sends no change signal: cells look a name up when they are next read.
    void setBranchNames(QHash<QString, QString> names) { branchNames_ = std::move(names); }

    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        // The table is flat, so a valid parent, which would be a cell, has no columns.
        return parent.isValid() ? 0 : static_cast<int>(columns_.size());
    }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override {
        const Row* row = this->rowOf(index);
        if (!row || index.column() >= columns_.size()) return {};
        const Column& column = columns_.at(index.column());
        if (role == Qt::DisplayRole) return column.text(*row);
        // A column without a colour function holds an empty one, tested here because calling it
        // would throw.
        if (role == Qt::ForegroundRole) return column.color ? column.color(*row) : AppColors::ink();
        // Other columns fall through to the empty value, which leaves the view's own font in use.
        if (role == Qt::FontRole && column.bold) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
        return section >= 0 && section < columns_.size() ? QVariant(columns_.at(section).heading)
                                                         : QVariant();
    }

protected:
    explicit ReportTableModel(QObject* parent) : Paged(100, parent) {}

    // Sends no model signal either, so it belongs in the subclass's constructor, before a view is
    // attached.
    void setColumns(QList<Column> columns) { columns_ = std::move(columns); }
    // An id without a known name gives an empty text.
    QString branchName(const QString& id) const { return branchNames_.value(id); }

private:
    QList<Column> columns_;
    QHash<QString, QString> branchNames_;
};

}  // namespace dovrel
