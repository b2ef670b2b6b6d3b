#pragma once

namespace dovrel {

// The status tones of AppBadge, by stored index.
enum class AppBadgeTone { Neutral = 0, Accent = 1, Success = 2, Warning = 3, Danger = 4, Info = 5 };

}  // namespace dovrel
