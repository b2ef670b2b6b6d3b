#pragma once

#include <QByteArray>

#include <optional>

namespace dovrel {

// What a server's body is once its Content-Encoding is undone: gzip and deflate (with or
// without its zlib wrapper), or none. Nothing for another encoding, a broken stream, or a body
// that unpacks to more than 40 times its size beyond 10 MiB (as the network's own unpacking
// refuses it).
std::optional<QByteArray> unpackAnswerBody(const QByteArray& raw, const QByteArray& encoding);

}  // namespace dovrel
