#pragma once

#include <QTimer>
#include <QWidget>

class QLabel;

namespace dovrel {

// A failure notice inside a dialog, shown for four seconds at a time.
class ShiftNotice final : public QWidget {
public:
    explicit ShiftNotice(QWidget* parent = nullptr);

    void showMessage(const QString& message);
    QString message() const;

    static constexpr int durationMs = 4000;

private:
    QLabel* text_;
    QTimer timer_;
};

}  // namespace dovrel
