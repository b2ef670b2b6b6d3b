/*
 * Reads and writes one list under a single settings key. load runs first and settles whether the
 * document may be written later; readAll sets aside the elements that do not decode, and write
 * adds them back. writeWithEvent ties the list to its offline event, and hasPendingEvents searches
 * the queued events.
 */
#include "features/users/application/stored_record_list.h"

#include "core/database/database_error.h"
#include "core/database/local_database_provider.h"
#include "core/database/local_database_service.h"
#include "core/state/provider_container.h"
#include "features/users/application/offline_event_id.h"
#include "features/users/users_log.h"

#include <QDebug>

#include <exception>

namespace dovrel {

using Json = nlohmann::ordered_json;

StoredRecordList::StoredRecordList(ProviderContainer& container, QString key, const char* what)
    : container_(container), key_(std::move(key)), what_(what) {}

LocalDatabaseService& StoredRecordList::database() {
    return *container_.read(localDatabaseProvider);
}

StoredRecordList::Load StoredRecordList::load(Json& elements) {
    Json settings;
    try {
        settings = database().loadPosSettings({key_});
    } catch (const std::exception& e) {
        // Nothing sets this flag back to true, so after a failed load each write by this object
        // throws.
        documentReadable_ = false;
        qCWarning(logUsers, "the stored %s could not be loaded, they are left as stored: %s",
                 what_, e.what());
        return Load::unreadable;
    }
    const auto stored = settings.find(key_.toStdString());
    // A null value counts as absent, not as unreadable, so the caller may still write its
    // defaults.
    if (stored == settings.end() || stored->is_null()) return Load::absent;
    if (!stored->is_array()) {
        documentReadable_ = false;
        qCWarning(logUsers, "the stored %s are not a list, they are left as stored", what_);
        return Load::unreadable;
    }
    elements = *stored;
    return Load::list;
}

void StoredRecordList::reportUnreadable() const {
    if (unreadable_.empty()) return;
    qCWarning(logUsers, "%d stored %s could not be read; they are kept as stored",
             static_cast<int>(unreadable_.size()), what_);
}

void StoredRecordList::write(Json list) {
    if (!documentReadable_) {
        throw DatabaseError(std::string("the stored ") + what_ +
                            " could not be read and are not overwritten");
    }
    // A stored [a, bad, c] is written back as [a, c, bad]. The kept elements are copied, not
    // moved, because the next write needs them again.
    for (const Json& element : unreadable_) list.push_back(element);
    Json document = Json::object();
    document[key_.toStdString()] = std::move(list);
    database().savePosSettings(document);
}

void StoredRecordList::recordEvent(const QString& type, const Json& payload) {
    database().addOfflineEvent(nextOfflineEventId(type), payload, type);
}

void StoredRecordList::writeWithEvent(Json list, const QString& type, const Json* payload) {
    // The list is moved out on the first run, so work must run at most once with its content.
    const auto work = [&] {
        write(std::move(list));
        if (payload) recordEvent(type, *payload);
    };
    // Without an open store there is no transaction to join: both are dropped as they come.
    if (!database().runInOperationalTransaction([&](SqliteDatabase&) { work(); })) work();
}

bool StoredRecordList::hasPendingEvents(const QStringList& typePrefixes) {
    for (const Json& event : database().loadOfflineEvents()) {
        // An event without a type is read as empty text, which matches no non-empty prefix.
        const QString type = QString::fromStdString(event.value("type", std::string()));
        for (const QString& prefix : typePrefixes) {
            if (type.startsWith(prefix)) return true;
        }
    }
    return false;
}

}  // namespace dovrel
