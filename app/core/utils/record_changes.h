#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace dovrel {

// What turns a stored table into a list of records with ids: the records to write (new ones,
// changed ones, and those over a row that could not be read) and the ids of stored records the
// list lacks. Of records sharing an id the last one counts, as upserts in list order would
// leave it. Empty when the list holds exactly what is stored, whatever the order.
template <typename Record>
struct RecordChanges {
    QList<Record> written;
    QStringList deleted;

    bool isEmpty() const { return written.isEmpty() && deleted.isEmpty(); }
};

template <typename Record>
RecordChanges<Record> recordChanges(const QList<Record>& stored, const QList<Record>& next,
                                    const QSet<QString>& unreadIds = {}) {
    QHash<QString, qsizetype> lastInNext;
    lastInNext.reserve(next.size());
    for (qsizetype i = 0; i < next.size(); ++i) lastInNext.insert(next[i].id, i);
    QHash<QString, const Record*> storedById;
    storedById.reserve(stored.size());
    for (const Record& r : stored) storedById.insert(r.id, &r);

    RecordChanges<Record> changes;
    for (qsizetype i = 0; i < next.size(); ++i) {
        const Record& r = next[i];
        if (lastInNext.value(r.id) != i) continue;
        const Record* before = storedById.value(r.id, nullptr);
        if (before == nullptr || !(*before == r) || unreadIds.contains(r.id)) {
            changes.written.append(r);
        }
    }
    for (const Record& r : stored) {
        if (!lastInNext.contains(r.id)) changes.deleted << r.id;
    }
    return changes;
}

// Of records sharing an id, the last, at its own place: what writing the list in order leaves
// stored, in the order of the last writes. The list itself, shared, when no id repeats.
template <typename Record>
QList<Record> lastOfEachId(const QList<Record>& list) {
    QHash<QString, qsizetype> last;
    last.reserve(list.size());
    for (qsizetype i = 0; i < list.size(); ++i) last.insert(list[i].id, i);
    if (last.size() == list.size()) return list;
    QList<Record> once;
    once.reserve(last.size());
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (last.value(list[i].id) == i) once.append(list[i]);
    }
    return once;
}

// The stored ids that the list lacks, but for those kept whatever the list says (rows that
// could not be read): what a write of the whole list deletes.
template <typename Record>
QStringList idsLeftOut(const QSet<QString>& storedIds, const QList<Record>& next,
                       const QSet<QString>& kept = {}) {
    QSet<QString> inNext;
    inNext.reserve(next.size());
    for (const Record& r : next) inNext.insert(r.id);
    QStringList left;
    for (const QString& id : storedIds) {
        if (!inNext.contains(id) && !kept.contains(id)) left << id;
    }
    left.sort();
    return left;
}

}  // namespace dovrel
