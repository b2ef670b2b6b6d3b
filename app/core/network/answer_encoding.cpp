#include "core/network/answer_encoding.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>

namespace dovrel {

namespace {

constexpr std::int64_t kCheckedFrom = 10 * 1024 * 1024;
constexpr std::int64_t kLargestRatio = 40;

// Window bits: 15 + 32 reads a zlib or a gzip header; -15 a bare deflate stream.
std::optional<QByteArray> inflated(const QByteArray& raw, int windowBits) {
    z_stream stream{};
    if (inflateInit2(&stream, windowBits) != Z_OK) return std::nullopt;
    QByteArray out;
    out.resize(std::max<qsizetype>(raw.size() * 4, 64 * 1024));
    // zlib's counters are 32 bits wide: fed in pieces.
    constexpr qsizetype kPiece = 1 << 30;
    qsizetype readAt = 0;
    qsizetype written = 0;
    int status = Z_OK;
    for (;;) {
        if (stream.avail_in == 0 && readAt < raw.size()) {
            const qsizetype piece = std::min(kPiece, raw.size() - readAt);
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.constData() + readAt));
            stream.avail_in = static_cast<uInt>(piece);
            readAt += piece;
        }
        if (written == out.size()) out.resize(out.size() * 2);
        const qsizetype room = std::min(kPiece, out.size() - written);
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + written);
        stream.avail_out = static_cast<uInt>(room);
        status = inflate(&stream, Z_NO_FLUSH);
        written += room - static_cast<qsizetype>(stream.avail_out);
        if (written > kCheckedFrom && written > kLargestRatio * raw.size()) {
            status = Z_DATA_ERROR;
            break;
        }
        if (status == Z_STREAM_END) {
            // gzip may hold several members one after another.
            const bool more = stream.avail_in > 0 || readAt < raw.size();
            if (!more || windowBits < 0 || inflateReset(&stream) != Z_OK) break;
            status = Z_OK;
            continue;
        }
        if (status == Z_BUF_ERROR) {
            // Room or input to come; otherwise the stream ended short.
            if (stream.avail_out == 0 || (stream.avail_in == 0 && readAt < raw.size())) continue;
            break;
        }
        if (status != Z_OK) break;
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) return std::nullopt;
    out.resize(written);
    return out;
}

}  // namespace

std::optional<QByteArray> unpackAnswerBody(const QByteArray& raw, const QByteArray& encoding) {
    const QByteArray name = encoding.trimmed().toLower();
    if (name.isEmpty() || name == "identity") return raw;
    if (raw.isEmpty()) return raw;
    if (name == "gzip" || name == "x-gzip") return inflated(raw, 15 + 32);
    if (name == "deflate") {
        // Meant to be wrapped in zlib's header; some servers send the bare stream.
        if (std::optional<QByteArray> wrapped = inflated(raw, 15 + 32)) return wrapped;
        return inflated(raw, -15);
    }
    return std::nullopt;
}

}  // namespace dovrel
