/*
 * Turns a name into an id in two passes: white space becomes "_" first, then unwanted characters
 * are dropped, which can leave nothing.
 */
#include "features/products/domain/category_slug.h"

namespace dovrel {

namespace {

// The Arabic range is taken whole, so its digits and punctuation pass as well as its letters.
bool kept(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'_' ||
           (u >= 0x0600 && u <= 0x06FF);
}

}  // namespace

QString slugify(const QString& text) {
    const QString lowered = text.trimmed().toLower();
    QString spaced;
    spaced.reserve(lowered.size());
    bool inSpace = false;
    for (const QChar c : lowered) {
        if (c.isSpace()) {
            if (!inSpace) spaced.append(QLatin1Char('_'));
            inSpace = true;
        } else {
            spaced.append(c);
            inSpace = false;
        }
    }
    // "Tea & Coffee" arrives here as "tea_&_coffee"; dropping the "&" leaves two "_" side by side,
    // and the result is "tea_coffee".
    QString slug;
    slug.reserve(spaced.size());
    for (const QChar c : spaced) {
        if (!kept(c)) continue;
        // Removing characters can bring two "_" together: they become one.
        if (c == QLatin1Char('_') && slug.endsWith(QLatin1Char('_'))) continue;
        slug.append(c);
    }
    return slug;
}

}  // namespace dovrel
