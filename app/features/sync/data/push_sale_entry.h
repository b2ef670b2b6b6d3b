#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace dovrel {

// Appends one entry of the push request's "sales" list: the job's idempotency key, reference id
// and document number, then the members of its stored sale as they are stored. `storedObject`
// is the text of one JSON object, already checked. The keys are UTF-8 text.
void appendPushSaleEntry(QByteArray& out, QByteArrayView id, QByteArrayView referenceId,
                         QByteArrayView documentNumber, QByteArrayView storedObject);

}  // namespace dovrel
