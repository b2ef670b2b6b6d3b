#pragma once

#include <QString>

namespace dovrel {

// The address with every trailing "/" removed ("https://a.test//" -> "https://a.test").
QString withoutTrailingSlashes(QString url);

}  // namespace dovrel
