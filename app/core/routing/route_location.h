#pragma once

#include <QString>
#include <QStringView>

namespace dovrel {

// The path of a location: query and fragment cut off, a trailing "/" dropped ("/" stays).
QString routePathOf(QStringView location);

}  // namespace dovrel
