#pragma once

#include <string_view>

namespace dovrel {

// Whether `text` is one JSON object (RFC 8259), spaces around it allowed. Nothing is built or
// allocated: a long backlog's stored sales are checked as fast as they are read. Nesting deeper
// than 256 levels is refused.
bool isJsonObjectText(std::string_view text);

}  // namespace dovrel
