#pragma once

#include "core/database/db_row.h"

#include <QString>

namespace dovrel {

class SqliteDatabase;

// A plain INSERT: a row whose id is already stored fails with DatabaseError instead of
// replacing what is there.
void insertNewRow(SqliteDatabase& db, const QString& table, const DbRow& row);

}  // namespace dovrel
