/*
 * Hands the app's printing registrar to the native plug-ins in the list and counts them.
 */
#include "runner/core/native_plugins.h"

#include <array>

namespace dovrel {

std::span<const NativePluginRegistration> PrintingPluginRegistrations() {
    // The native printing plug-in is not part of the program yet.
    static constexpr std::array<NativePluginRegistration, 0> kPlugins{};
    // The span owns nothing, so the array behind it must be static.
    return kPlugins;
}

int RegisterNativePlugins(DovrelAppRegistrarFn registrarFor,
                          std::span<const NativePluginRegistration> printingPlugins) {
    if (registrarFor == nullptr) return 0;
    void* registrar = registrarFor(kPrintingRegistrarName);
    if (registrar == nullptr) return 0;
    int registered = 0;
    // Entries are called unchecked, so none may be null.
    for (NativePluginRegistration registerWith : printingPlugins) {
        registerWith(registrar);
        ++registered;
    }
    return registered;
}

}  // namespace dovrel
