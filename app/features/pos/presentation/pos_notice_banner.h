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

    static constexpr int kShownMs = 3000;
    static constexpr int kMaxWidth = 560;

private:
    void place();
    QTimer timer_;
    bool error_ = false;
};

}  // namespace dovrel
