#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <type_traits>
#include <utility>

namespace dovrel {

class LocalDatabaseService;
class ProviderContainer;

// The stored side of a list kept as one settings document: read while its controller is built,
// written whole on every change, with the offline events that mark it for the next push.
// Elements that cannot be read are kept and written back after the list; a document that could
// not be read at all is never written over.
class StoredRecordList {
public:
    enum class Load { absent, list, unreadable };

    StoredRecordList(ProviderContainer& container, QString key, const char* what);

    // The elements under the key when it holds a list.
    Load load(nlohmann::ordered_json& elements);

    // Decodes each element; those that decode to none are kept as stored.
    template <typename Decode>
    auto readAll(const nlohmann::ordered_json& elements, Decode decode) {
        using Decoded = std::invoke_result_t<Decode, const nlohmann::ordered_json&>;
        using Record = typename Decoded::value_type;
        QList<Record> records;
        for (const auto& element : elements) {
            if (auto record = decode(element)) {
                records.append(std::move(*record));
            } else {
                unreadable_.push_back(element);
            }
        }
        reportUnreadable();
        return records;
    }

    // Stores the list followed by the kept elements. Throws DatabaseError, writing nothing, when
    // the stored document could not be read.
    void write(nlohmann::ordered_json list);
    void recordEvent(const QString& type, const nlohmann::ordered_json& payload);
    // The list and its event (when given) in one transaction: a list that is stored is always
    // marked for the next push, and a failed event leaves the stored list as it was.
    void writeWithEvent(nlohmann::ordered_json list, const QString& type,
                        const nlohmann::ordered_json* payload);
    // Whether an event whose type starts with one of the prefixes still waits to be pushed.
    bool hasPendingEvents(const QStringList& typePrefixes);

private:
    LocalDatabaseService& database();
    void reportUnreadable() const;

    ProviderContainer& container_;
    QString key_;
    const char* what_;
    bool documentReadable_ = true;
    nlohmann::ordered_json unreadable_ = nlohmann::ordered_json::array();
};

}  // namespace dovrel
