/*
 * Defines the views provider apart from its header, as building the controller needs the complete
 * class included here.
 */
#include "features/shortages/application/shortages_providers.h"

#include "features/shortages/application/shortage_views_controller.h"

namespace dovrel {

const Provider<ShortageViewsController> shortageViewsProvider{
    "shortageViewsProvider",
    [](ProviderContainer& c) { return std::make_unique<ShortageViewsController>(c); },
    ProviderScope::Store};

}  // namespace dovrel
