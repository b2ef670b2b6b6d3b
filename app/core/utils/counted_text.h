#pragma once

#include <QString>

namespace dovrel {

// The forms of a counted word. Arabic takes the singular after 1, the dual after 2, the plural
// from 3 to 10 and the singular again from 11 to 99 (some words then read in the accusative,
// "منتجًا"); past a hundred the last two digits decide, and a whole hundred takes the singular.
struct CountedWord {
    QString one;
    QString two;
    QString few;
    QString many = {};  // 11 to 99 when it differs from `one`
};

// The word's form for `count`.
QString countedForm(qint64 count, const CountedWord& word);

// The count in Latin digits, a space, and the word in the form the count asks: "3 حركات".
QString countedText(qint64 count, const CountedWord& word);

}  // namespace dovrel
