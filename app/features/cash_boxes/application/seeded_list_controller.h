#pragma once

#include "core/platform/platform_services.h"
#include "core/state/state_controller.h"
#include "features/users/application/stored_record_list.h"

#include <QDebug>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <exception>
#include <functional>
#include <optional>
#include <utility>

namespace dovrel {

// A list kept as one settings document that nothing changes after it is read: the stored list
// when there is one (elements that cannot be read are skipped and logged), else the seeds,
// which are then written. A stored document that cannot be read is left as it is, and no seed
// stands in for it.
template <typename Record>
class SeededListController : public StateController<QList<Record>> {
protected:
    using Encode = std::function<nlohmann::ordered_json(const Record&)>;
    using Decode = std::function<std::optional<Record>(const nlohmann::ordered_json&, TimePoint)>;

    SeededListController(ProviderContainer& container, const QString& key, const char* what,
                         QList<Record> seeds, const Encode& encode, const Decode& decode)
        : StateController<QList<Record>>(std::move(seeds)), stored_(container, key, what) {
        nlohmann::ordered_json elements;
        switch (stored_.load(elements)) {
            case StoredRecordList::Load::unreadable: this->setState({}); return;
            case StoredRecordList::Load::absent: writeSeeds(encode, what); return;
            case StoredRecordList::Load::list: break;
        }
        const TimePoint readTime = platform().clock->now();
        this->setState(stored_.readAll(elements, [&](const nlohmann::ordered_json& element) {
            return decode(element, readTime);
        }));
    }

private:
    void writeSeeds(const Encode& encode, const char* what) {
        if (this->state().isEmpty()) return;
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const Record& record : this->state()) list.push_back(encode(record));
        try {
            stored_.write(std::move(list));
        } catch (const std::exception& e) {
            qWarning("the demo %s could not be stored: %s", what, e.what());
        }
    }

    StoredRecordList stored_;
};

}  // namespace dovrel
