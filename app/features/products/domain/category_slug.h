#pragma once

#include <QString>

namespace dovrel {

// The id a new category takes from its name: trimmed and lower-cased, each run of white space
// one "_", then only a-z, 0-9, "_" and Arabic letters (U+0600..U+06FF) kept, runs of "_" made
// one. A leading or trailing "_" stays; punctuation alone gives "".
QString slugify(const QString& text);

}  // namespace dovrel
