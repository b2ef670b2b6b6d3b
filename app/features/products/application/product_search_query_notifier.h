#pragma once

#include "core/state/state_controller.h"

#include <QString>

namespace dovrel {

// The products screen's search text, as typed. Not stored.
class ProductSearchQueryNotifier final : public StateController<QString> {
public:
    void set(const QString& query) { setState(query); }
    QString reset() {
        setState(QString());
        return state();
    }
};

}  // namespace dovrel
