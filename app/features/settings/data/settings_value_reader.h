#pragma once

#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

namespace dovrel {

// Reads one record's fields from the stored settings map. An absent or null key gives the
// field's default. A value that cannot be read gives the default as well and is logged and
// noted, so one bad value never costs the rest of the record.
class SettingsValueReader {
public:
    explicit SettingsValueReader(const nlohmann::ordered_json& values) : values_(values) {}

    // Any stored value as text; a number keeps its digits.
    QString text(const char* key, const QString& fallback);
    // A stored JSON boolean only.
    bool flag(const char* key, bool fallback);
    // A finite number, stored as a number or as text.
    double real(const char* key, double fallback);
    // As real, cut toward zero; it must fit an int.
    int whole(const char* key, int fallback);

    // The keys whose stored values could not be read, in reading order.
    const QStringList& unreadableKeys() const { return unreadable_; }

private:
    const nlohmann::ordered_json* find(const char* key) const;
    void reject(const char* key, const nlohmann::ordered_json& value);

    const nlohmann::ordered_json& values_;
    QStringList unreadable_;
};

}  // namespace dovrel
