#pragma once

#include <QToolButton>

#include <functional>

namespace dovrel {

// A header entry: its icon above its label. Without an action it is shown and does nothing.
class HeaderNavEntry final : public QToolButton {
public:
    HeaderNavEntry(const QString& label, const QString& icon, bool rounded,
                   QWidget* parent = nullptr);

    void setAction(std::function<void()> action) { action_ = std::move(action); }
    bool hasAction() const { return static_cast<bool>(action_); }

private:
    std::function<void()> action_;
};

}  // namespace dovrel
