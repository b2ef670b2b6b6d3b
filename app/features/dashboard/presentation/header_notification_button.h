#pragma once

#include <QToolButton>

namespace dovrel {

// The header's bell, with a red badge counting the sale jobs waiting for the server.
class HeaderNotificationButton final : public QToolButton {
public:
    explicit HeaderNotificationButton(QWidget* parent = nullptr);

    void setPending(int count);
    // Empty when no badge is shown.
    QString badgeText() const { return badge_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString badge_;
};

}  // namespace dovrel
