#pragma once

#include <QString>

namespace dovrel {

// Qt's own texts (the file, print and message dialogs, the context menus of fields) in the
// program's language, from the catalogues Qt ships (qtbase_ar.qm). Replaces what an earlier
// call installed; for English Qt's own texts stay. False when the language needs a catalogue
// that cannot be found.
bool installQtTranslations(const QString& languageCode);

}  // namespace dovrel
