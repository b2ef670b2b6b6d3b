#pragma once

#include <QString>

namespace dovrel {

// A label with its value, as the sale documents print them side by side or as a tag.
struct InfoLine {
    QString label;
    QString value;

    friend bool operator==(const InfoLine&, const InfoLine&) = default;
};

}  // namespace dovrel
