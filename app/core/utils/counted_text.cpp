/*
 * Chooses a word's form from the last two digits of its count.
 */
#include "core/utils/counted_text.h"

namespace dovrel {

QString countedForm(qint64 count, const CountedWord& word) {
    qint64 lastTwo = count % 100;
    // The remainder keeps the count's sign: -103 gives -3, then 3.
    if (lastTwo < 0) lastTwo = -lastTwo;
    if (lastTwo == 2) return word.two;
    if (lastTwo >= 3 && lastTwo <= 10) return word.few;
    // 111 gives 11 and takes `many`, or `one` when that is empty.
    if (lastTwo >= 11 && !word.many.isEmpty()) return word.many;
    return word.one;
}

QString countedText(qint64 count, const CountedWord& word) {
    return QString::number(count) + QLatin1Char(' ') + countedForm(count, word);
}

}  // namespace dovrel
