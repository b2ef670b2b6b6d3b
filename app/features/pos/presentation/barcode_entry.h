#pragma once

#include <QString>

namespace dovrel {

// Four or more ASCII digits and nothing else, after trimming.
bool looksLikeBarcode(const QString& text);

}  // namespace dovrel
