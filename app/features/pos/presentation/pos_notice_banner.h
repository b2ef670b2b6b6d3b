#pragma once

#include <QLabel>
#include <QTimer>

namespace dovrel {

// The counter's one message at a time over the top of the screen; clicks pass through it.
class PosNoticeBanner final : public QLabel {
public:
    explicit PosNoticeBanner(QWidget* parent);

    void showNotice(const QString& text, bool isError);
    void hideNotice();
    bool isError() const { return error_; }
    // Time left before the notice hides itself; -1 when none is shown.
    int remainingMs() const { return timer_.remainingTime(); }
    // Centres the notice again in its host, keeping its time.
    void place();

    static constexpr int kShownMs = 3000;
    static constexpr int kMaxWidth = 560;

private:
    QTimer timer_;
    bool error_ = false;
};

}  // namespace dovrel
