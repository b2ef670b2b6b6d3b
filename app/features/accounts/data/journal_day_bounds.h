#pragma once

#include <QDate>
#include <QString>

namespace dovrel {

// The stored text of the day's first instant, local time: a day's rows are those at or after
// it and before the next day's.
QString dayStartText(const QDate& day);

}  // namespace dovrel
