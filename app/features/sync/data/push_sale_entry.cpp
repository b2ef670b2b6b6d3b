#include "features/sync/data/push_sale_entry.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

namespace dovrel {

namespace {

// A text as a JSON string. Text with nothing to escape is written as it is, as the library
// would write it, without building a value for each of thousands of keys.
void appendQuoted(QByteArray& out, QByteArrayView utf8) {
    const bool plain = std::all_of(utf8.cbegin(), utf8.cend(), [](char c) {
        return static_cast<unsigned char>(c) >= 0x20 && c != '"' && c != '\\';
    });
    if (!plain) {
        using Json = nlohmann::ordered_json;
        const Json text(std::string(utf8.data(), static_cast<std::size_t>(utf8.size())));
        out += QByteArray::fromStdString(
            text.dump(-1, ' ', false, Json::error_handler_t::replace));
        return;
    }
    out += '"';
    out += utf8;
    out += '"';
}

}  // namespace

void appendPushSaleEntry(QByteArray& out, QByteArrayView id, QByteArrayView referenceId,
                         QByteArrayView documentNumber, QByteArrayView storedObject) {
    out += "{\"idempotency_key\":";
    appendQuoted(out, id);
    out += ",\"reference_id\":";
    appendQuoted(out, referenceId);
    out += ",\"document_number\":";
    appendQuoted(out, documentNumber);
    // The object's members without its braces; nothing for an empty object.
    QByteArrayView inner = storedObject.trimmed();
    inner = inner.size() < 2 ? QByteArrayView() : inner.sliced(1, inner.size() - 2).trimmed();
    if (!inner.isEmpty()) {
        out += ',';
        out += inner;
    }
    out += '}';
}

}  // namespace dovrel
