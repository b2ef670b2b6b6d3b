/*
 * Cuts the slashes off the end of an address; "//" becomes empty.
 */
#include "core/config/url_text.h"

namespace dovrel {

QString withoutTrailingSlashes(QString url) {
    qsizetype end = url.size();
    while (end > 0 && url.at(end - 1) == QLatin1Char('/')) --end;
    url.truncate(end);
    return url;
}

}  // namespace dovrel
