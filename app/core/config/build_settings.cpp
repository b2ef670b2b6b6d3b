#include "core/config/build_settings.h"

#ifndef DOVREL_LOCAL_DEMO_TOKEN
#error "DOVREL_LOCAL_DEMO_TOKEN is set by the build"
#endif

namespace dovrel {

QString BuildSettings::localDemoToken() { return QStringLiteral(DOVREL_LOCAL_DEMO_TOKEN); }

}  // namespace dovrel
