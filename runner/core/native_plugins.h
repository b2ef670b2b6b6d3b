#pragma once

#include "app_entry.h"

#include <span>

namespace dovrel {

// A native plug-in's registration function, given the registrar the app hands out for it.
using NativePluginRegistration = void (*)(void* registrar);

// Name under which the app hands out the printing plug-ins' registrar.
inline constexpr const char* kPrintingRegistrarName = "printing";

// The printing plug-ins this program carries.
std::span<const NativePluginRegistration> PrintingPluginRegistrations();

// Asks the app for the printing registrar and hands it to each printing plug-in. Returns how
// many registered: none when the app has no such registrar.
int RegisterNativePlugins(DovrelAppRegistrarFn registrarFor,
                          std::span<const NativePluginRegistration> printingPlugins);

}  // namespace dovrel
