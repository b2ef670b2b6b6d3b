#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace dovrel {

// The server's list, then the records made here that it lacks, in their order. Fills `named`
// with the made-here ids that the server's list holds. Only the few made-here ids are hashed:
// the server's list is shared, not copied, when nothing made here is missing from it.
template <typename Record>
QList<Record> keepMadeHere(const QList<Record>& server, const QList<Record>& local,
                           const QSet<QString>& madeHere, QStringList& named) {
    if (madeHere.isEmpty()) return server;
    QSet<QString> onServer;
    for (const Record& r : server) {
        if (madeHere.contains(r.id)) {
            onServer.insert(r.id);
            named << r.id;
        }
    }
    QList<const Record*> missing;
    for (const Record& r : local) {
        if (madeHere.contains(r.id) && !onServer.contains(r.id)) missing.append(&r);
    }
    if (missing.isEmpty()) return server;
    // Copied once, at its final size.
    QList<Record> merged;
    merged.reserve(server.size() + missing.size());
    merged.append(server);
    for (const Record* r : missing) merged.append(*r);
    return merged;
}

// What keepMadeHere adds to the server's list, found through the ids of that list without going
// through it: the records made here that it lacks, in their order. Fills `named` with the
// made-here ids that the server's list holds.
template <typename Record>
QList<Record> madeHereTheServerLacks(const QSet<QString>& serverIds, const QList<Record>& local,
                                     const QSet<QString>& madeHere, QStringList& named) {
    for (const QString& id : madeHere) {
        if (serverIds.contains(id)) named << id;
    }
    named.sort();
    QList<Record> lacked;
    for (const Record& r : local) {
        if (madeHere.contains(r.id) && !serverIds.contains(r.id)) lacked.append(r);
    }
    return lacked;
}

}  // namespace dovrel
