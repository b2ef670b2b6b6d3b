#pragma once

#include <QString>

#include <stdexcept>

namespace dovrel {

// A server answer that cannot be read: a list key holding something else, an element that is
// not an object, a flag that is not a boolean. Raised before anything is written.
class SyncPayloadError : public std::runtime_error {
public:
    // `where` names the bad value, e.g. "products[2].is_new".
    explicit SyncPayloadError(const QString& where)
        : std::runtime_error("invalid sync payload at " + where.toStdString()),
          message_(QStringLiteral("بيانات المزامنة الواردة من الخادم غير صالحة: ") + where) {}

    // The text the sync state shows.
    const QString& message() const { return message_; }

private:
    QString message_;
};

}  // namespace dovrel
