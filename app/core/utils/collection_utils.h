#pragma once

#include <iterator>
#include <optional>

namespace dovrel {

// The first element of a sequence, or none when it is empty.
template <typename Sequence>
auto firstOrNull(const Sequence& sequence)
    -> std::optional<std::decay_t<decltype(*std::begin(sequence))>> {
    auto it = std::begin(sequence);
    if (it == std::end(sequence)) return std::nullopt;
    return *it;
}

// The first element that satisfies the predicate, or none.
template <typename Sequence, typename Predicate>
auto firstWhereOrNull(const Sequence& sequence, Predicate predicate)
    -> std::optional<std::decay_t<decltype(*std::begin(sequence))>> {
    for (const auto& element : sequence) {
        if (predicate(element)) return element;
    }
    return std::nullopt;
}

}  // namespace dovrel
