/*
 * Stores the column list on the table itself as a dynamic property; a table that was given none
 * reads back an empty list.
 */
#include "shared/widgets/giving_way_columns.h"

#include <QTableView>
#include <QVariant>

namespace dovrel {

namespace {

constexpr const char* property = "givingWayColumns";

}  // namespace

void GivingWayColumns::set(QTableView* table, const QList<int>& columns) {
    table->setProperty(property, QVariant::fromValue(columns));
}

QList<int> GivingWayColumns::of(const QTableView* table) {
    return table->property(property).value<QList<int>>();
}

}  // namespace dovrel
