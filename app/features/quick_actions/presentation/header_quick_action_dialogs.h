#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>

class QWidget;

namespace dovrel {

class ProviderContainer;

// The header's five quick actions: each opens its dialog over `parent`, records what the
// dialog hands back and tells the outcome through `notify` while `parent` is still shown.
class HeaderQuickActionDialogs {
public:
    using Notify = std::function<void(const QString&)>;

    HeaderQuickActionDialogs() = delete;

    static QCoro::Task<> showQuickExpense(ProviderContainer& container, QWidget* parent,
                                          Notify notify);
    static QCoro::Task<> showQuickSupplierOperation(ProviderContainer& container, QWidget* parent,
                                                    Notify notify);
    static QCoro::Task<> showQuickCustomer(ProviderContainer& container, QWidget* parent,
                                           Notify notify);
    static QCoro::Task<> showQuickDelivery(ProviderContainer& container, QWidget* parent,
                                           Notify notify);
    static QCoro::Task<> showQuickShortage(ProviderContainer& container, QWidget* parent,
                                           Notify notify);
};

}  // namespace dovrel
