#pragma once

#include <QString>
#include <QWidget>

namespace dovrel {

// A green dot and a short text in a pill: the server is found without the user's help.
class ServerStatusPill final : public QWidget {
public:
    explicit ServerStatusPill(QString text, QWidget* parent = nullptr);

    QString text() const { return text_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
};

}  // namespace dovrel
