#pragma once

namespace dovrel {

// The two bundled Material Symbols faces.
enum class MaterialIconStyle { Outlined, Rounded };

}  // namespace dovrel
