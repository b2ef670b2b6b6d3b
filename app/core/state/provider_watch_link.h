#pragma once

#include <QMetaObject>
#include <QObject>
#include <QString>

#include <functional>

namespace dovrel {

class Controller;
class ProviderContainer;

// The connections behind a ProviderWatch: listens to the current controller's changed() and,
// when the provider is invalidated, moves to the fresh controller at once. A child of the watch's
// context, so it ends with it.
class ProviderWatchLink : public QObject {
public:
    ProviderWatchLink(ProviderContainer& container, QString name, std::function<Controller*()> read,
                      std::function<void()> notify, QObject* context);

private:
    void attach();

    QString name_;
    std::function<Controller*()> read_;
    std::function<void()> notify_;
    QMetaObject::Connection changed_;
};

}  // namespace dovrel
