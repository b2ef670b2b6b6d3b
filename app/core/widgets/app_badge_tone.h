#pragma once

#include <QString>

namespace dovrel {

// The status tones of AppBadge, by stored index.
enum class AppBadgeTone { Neutral = 0, Accent = 1, Success = 2, Warning = 3, Danger = 4, Info = 5 };

// What a badge reads, and in which tone.
struct AppBadgeSpec {
    QString label;
    AppBadgeTone tone = AppBadgeTone::Neutral;

    friend bool operator==(const AppBadgeSpec&, const AppBadgeSpec&) = default;
};

}  // namespace dovrel
