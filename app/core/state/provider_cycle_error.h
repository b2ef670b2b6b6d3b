#pragma once

#include <stdexcept>
#include <string>

namespace dovrel {

// A provider was read again while its own factory was still running. A programming error: the
// message names the chain of reads, e.g. "a -> b -> a".
class ProviderCycleError : public std::logic_error {
public:
    explicit ProviderCycleError(const std::string& chain) : std::logic_error(chain) {}
};

}  // namespace dovrel
