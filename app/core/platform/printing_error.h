#pragma once

#include <stdexcept>
#include <string>

namespace dovrel {

// The system's printing could not answer (no print server, a refused request).
class PrintingError : public std::runtime_error {
public:
    explicit PrintingError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace dovrel
