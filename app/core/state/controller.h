#pragma once

#include <QObject>

namespace dovrel {

// Base of every controller a provider hands out; watches listen to changed().
class Controller : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    void changed();
};

}  // namespace dovrel
