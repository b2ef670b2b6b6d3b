#pragma once

namespace dovrel {

// The looks a push button takes from the style sheet; Outlined is the look of a plain button.
enum class ButtonVariant { Elevated, Filled, Outlined, Text, Chip };

}  // namespace dovrel
