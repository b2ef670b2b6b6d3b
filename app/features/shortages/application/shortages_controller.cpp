/*
 * Reads and writes the shortage entries through the open store's database and keeps no copy of
 * them. Construction loads the session, then restore() finishes rows taken over from the old
 * document and seeds an empty demo store. Later changes go through write(), which runs the work in
 * one transaction and turns an exception into a logged false; changed() follows only a success.
 * page(), summary() and entry() answer a failed read with an empty result, while readPage() lets
 * it through.
 */
#include "features/shortages/application/shortages_controller.h"

#include "core/database/local_database_provider.h"
#include "core/platform/platform_services.h"
#include "core/state/provider_container.h"
#include "features/auth/application/auth_providers.h"
#include "features/branches/application/branches_providers.h"
#include "features/branches/application/should_seed_mock_data.h"
#include "features/shortages/data/shortages_log.h"
#include "features/shortages/domain/shortage_number.h"
#include "features/shortages/domain/shortage_seed.h"
#include "features/users/application/users_providers.h"
#include "features/users/domain/permission_keys.h"

#include <exception>

namespace dovrel {

ShortagesController::ShortagesController(ProviderContainer& container) : container_(container) {
    // The session's first load may switch the store; it must happen before the store is used.
    container_.read(authSessionProvider);
    restore();
}

// Checks with a read whether there is anything to do, and only then opens a write transaction,
// which checks again because the store may have changed in between.
void ShortagesController::restore() {
    const bool seed = shouldSeedMockData(container_);
    // The demo's entries name its seed branches, which its list stores when first read.
    if (seed) container_.read(branchesProvider);
    // Looked at first without the write lock, which only a write takes: a controller built while
    // a download holds the store neither waits for it nor makes it give way.
    bool writes = true;
    // A check that throws before it has its answer leaves writes true, so the work is still tried
    // and write() logs its own failure.
    try {
        container_.read(localDatabaseProvider)->readOperational([&](SqliteDatabase& sql) {
            writes = hasMovedShortageRows(sql) || (seed && countShortageEntries(sql) == 0);
        });
    } catch (const std::exception& e) {
        qCWarning(shortagesLog, "the shortage entries could not be read: %s", e.what());
    }
    if (!writes) return;
    const TimePoint now = platform().clock->now();
    write("prepared", [&](SqliteDatabase& sql) {
        // Goes first because countShortageEntries() skips rows that still wait: a demo store
        // holding only such rows would otherwise count as empty and get the seeds as well.
        readyMovedShortageRows(sql, now);
        // Demo entries only for a demo store that holds none.
        if (seed && countShortageEntries(sql) == 0) {
            const QList<ShortageEntry> seeds = shortageSeedEntries();
            // From last to first, because each insert lands above the ones before: with seeds A,
            // B, C the inserts run C, B, A and a page lists A, B, C.
            for (auto it = seeds.crbegin(); it != seeds.crend(); ++it) insertShortageEntry(sql, *it);
        }
    });
}

// False both when no store is open and when the work throws; `what` completes the logged sentence,
// as in "could not be added to".
bool ShortagesController::write(const char* what,
                                const std::function<void(SqliteDatabase&)>& work) {
    try {
        if (container_.read(localDatabaseProvider)->runInOperationalTransaction(work)) return true;
        qCWarning(shortagesLog, "the shortage entries could not be %s: no store is open", what);
    } catch (const std::exception& e) {
        qCWarning(shortagesLog, "the shortage entries could not be %s: %s", what, e.what());
    }
    return false;
}

bool ShortagesController::addEntry(const ShortageEntry& entry) {
    const bool stored = write("added to", [&](SqliteDatabase& sql) { insertShortageEntry(sql, entry); });
    if (stored) Q_EMIT changed();
    return stored;
}

bool ShortagesController::updateEntry(const ShortageEntry& entry) {
    const bool stored =
        write("updated", [&](SqliteDatabase& sql) { updateShortageEntry(sql, entry); });
    if (stored) Q_EMIT changed();
    return stored;
}

// Rewrites the whole entry rather than one column, because the status stands both in the status
// column and in the data JSON, and the two must agree.
bool ShortagesController::updateStatus(const QString& id, ShortageStatus status) {
    const TimePoint now = platform().clock->now();
    const bool stored = write("updated", [&](SqliteDatabase& sql) {
        std::optional<ShortageEntry> entry = readShortageEntry(sql, id, now);
        if (!entry) return;
        entry->status = status;
        updateShortageEntry(sql, *entry);
    });
    if (stored) Q_EMIT changed();
    return stored;
}

bool ShortagesController::canDelete() const {
    return container_.read(permissionAccessProvider).state().can(PermissionKeys::recordsDelete);
}

// Asks for the permission before the store is touched, so refused means nothing was tried, while
// failed means write() logged why.
ShortagesController::DeleteOutcome ShortagesController::deleteEntry(const QString& id) {
    if (!canDelete()) return DeleteOutcome::refused;
    if (!write("deleted from", [&](SqliteDatabase& sql) { deleteShortageEntry(sql, id); })) {
        return DeleteOutcome::failed;
    }
    Q_EMIT changed();
    return DeleteOutcome::deleted;
}

// Takes one above the highest sequence given so far: after 41 comes 42. Nothing is reserved here;
// the sequence counts as given once insertShortageEntry() stores the entry, so two calls with no
// insert between them get the same one.
QString ShortagesController::nextEntryNumber() const {
    std::int64_t last = 0;
    try {
        container_.read(localDatabaseProvider)->readOperational([&](SqliteDatabase& sql) {
            last = lastShortageSequence(sql);
        });
    } catch (const std::exception& e) {
        qCWarning(shortagesLog, "the last shortage number could not be read: %s", e.what());
    }
    return nextShortageNumber(platform().clock->now(), last + 1);
}

QString ShortagesController::nextId(TimePoint now) const {
    LocalDatabaseService& db = *container_.read(localDatabaseProvider);
    for (std::int64_t micros = microsSinceEpoch(now);; ++micros) {
        QString id = QStringLiteral("shortage-") + QString::number(micros);
        bool taken = false;
        try {
            db.readOperational([&](SqliteDatabase& sql) { taken = isShortageIdTaken(sql, id); });
        } catch (const std::exception&) {
            // Treated as free, since a store that keeps failing would otherwise hold the loop
            // forever; insertShortageEntry() still throws on a taken id.
            taken = false;
        }
        if (!taken) return id;
    }
}

ShortagePage ShortagesController::page(const ShortageQuery& query,
                                       std::optional<std::int64_t> below, int limit) const {
    try {
        return readPage(query, below, limit);
    } catch (const std::exception& e) {
        qCWarning(shortagesLog, "the shortage entries could not be read: %s", e.what());
    }
    return {};
}

ShortagePage ShortagesController::readPage(const ShortageQuery& query,
                                           std::optional<std::int64_t> below, int limit) const {
    ShortagePage page;
    const TimePoint now = platform().clock->now();
    container_.read(localDatabaseProvider)->readOperational([&](SqliteDatabase& sql) {
        page = readShortagePage(sql, query, below, limit, now);
    });
    return page;
}

ShortageReportSummary ShortagesController::summary(const ShortageQuery& query) const {
    ShortageReportSummary summary;
    try {
        container_.read(localDatabaseProvider)->readOperational([&](SqliteDatabase& sql) {
            summary = readShortageSummary(sql, query);
        });
    } catch (const std::exception& e) {
        qCWarning(shortagesLog, "the shortage entries could not be counted: %s", e.what());
    }
    return summary;
}

// None stands for an unknown id, a row still waiting to be readied, data that cannot be read or a
// failed read; the last two are logged.
std::optional<ShortageEntry> ShortagesController::entry(const QString& id) const {
    std::optional<ShortageEntry> found;
    const TimePoint now = platform().clock->now();
    try {
        container_.read(localDatabaseProvider)->readOperational([&](SqliteDatabase& sql) {
            found = readShortageEntry(sql, id, now);
        });
    } catch (const std::exception& e) {
        qCWarning(shortagesLog, "the shortage entry could not be read: %s", e.what());
    }
    return found;
}

}  // namespace dovrel
