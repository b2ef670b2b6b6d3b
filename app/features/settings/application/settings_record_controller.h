#pragma once

#include "core/database/local_database_provider.h"
#include "core/state/provider_container.h"
#include "core/state/state_controller.h"

#include <QDebug>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <exception>
#include <string>

namespace dovrel {

// Holds one settings record of the open store, kept one settings_pos key a field. The stored
// values are read while the controller is built, so a save can never be overtaken by a late
// restore. A stored value that could not be read stays as it is until its field is changed.
template <typename Record, typename Mapping>
class SettingsRecordController : public StateController<Record> {
public:
    // Makes the record the state, then writes its keys in one batch. False when the write
    // failed (logged); the record stays the state.
    [[nodiscard]] bool save(const Record& settings) {
        this->setState(settings);
        nlohmann::ordered_json entries = Mapping::toMap(settings);
        QStringList stillUnread;
        for (const QString& key : unreadable_) {
            const std::string name = key.toStdString();
            if (entries.at(name) == restored_.at(name)) {
                entries.erase(name);
                stillUnread << key;
            }
        }
        if (!writeEntries(entries)) return false;
        unreadable_ = stillUnread;
        return true;
    }

    // The record as it is stored: one key a field, in the stored order.
    nlohmann::ordered_json storedForm() const { return Mapping::toMap(this->state()); }

protected:
    explicit SettingsRecordController(ProviderContainer& container)
        : database_(container.read(localDatabaseProvider)) {
        Record restored;
        try {
            QStringList keys;
            const nlohmann::ordered_json defaults = Mapping::toMap(Record{});
            for (const auto& entry : defaults.items()) {
                keys << QString::fromStdString(entry.key());
            }
            const nlohmann::ordered_json values = database_->loadPosSettings(keys);
            storeHadNoSettings_ = !database_->hasPosSettings();
            restored = Mapping::fromMap(values, &unreadable_);
        } catch (const std::exception& e) {
            qWarning("Dovrel Pos: the %s could not be read; the stored ones are kept: %s",
                     Mapping::recordName, e.what());
            const nlohmann::ordered_json keys = Mapping::toMap(restored);
            for (const auto& entry : keys.items()) {
                unreadable_ << QString::fromStdString(entry.key());
            }
        }
        restored_ = Mapping::toMap(restored);
        this->setState(restored);
    }

    // The settings were read and the store has no settings_pos row at all.
    bool storeHadNoSettings() const { return storeHadNoSettings_; }

    bool writeEntries(const nlohmann::ordered_json& entries) {
        if (entries.empty()) return true;
        try {
            database_->savePosSettings(entries);
            return true;
        } catch (const std::exception& e) {
            qWarning("Dovrel Pos: the %s could not be written: %s", Mapping::recordName, e.what());
            return false;
        }
    }

private:
    LocalDatabaseService* database_;
    nlohmann::ordered_json restored_;  // the record's keys as read, to tell what a save changes
    QStringList unreadable_;
    bool storeHadNoSettings_ = false;
};

}  // namespace dovrel
