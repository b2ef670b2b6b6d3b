#pragma once

#include <QToolButton>

#include <functional>

namespace dovrel {

// A header entry: its icon above its label. Without an action (the user may not use it) it is
// shown disabled, with the refusal as its tooltip.
class HeaderNavEntry final : public QToolButton {
public:
    HeaderNavEntry(const QString& label, const QString& icon, bool rounded,
                   QWidget* parent = nullptr);

    void setAction(std::function<void()> action);
    bool hasAction() const { return static_cast<bool>(action_); }

private:
    std::function<void()> action_;
};

}  // namespace dovrel
