#pragma once

#include <QString>

#include <vector>

namespace dovrel {

// A Code 128 symbol as libzint encodes it (code sets A, B and C, shortest encoding, no GS1).
class Code128Symbol {
public:
    // One dark bar: its start and width in modules from the symbol's left edge.
    struct Bar {
        double start = 0;
        double width = 0;
    };

    // Throws std::invalid_argument for a value outside 7-bit ASCII or an empty one, and
    // std::runtime_error when the encoder refuses it.
    explicit Code128Symbol(const QString& value);

    double widthModules() const { return width_; }
    const std::vector<Bar>& bars() const { return bars_; }

private:
    double width_ = 0;
    std::vector<Bar> bars_;
};

}  // namespace dovrel
