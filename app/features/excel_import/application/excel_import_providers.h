/*
 * Defines the provider, scoped to the store, that builds the import controller and hands it the
 * container as its dependency source.
 */
#pragma once

// The providers of this feature.

#include "core/state/provider.h"
#include "features/excel_import/application/excel_import_controller.h"

namespace dovrel {

inline const Provider<ExcelImportController> excelImportProvider{
    "excelImportProvider",
    [](ProviderContainer& c) { return std::make_unique<ExcelImportController>(c); },
    ProviderScope::Store};

}  // namespace dovrel
