#pragma once

#include "shared/widgets/snack_bar.h"

namespace dovrel {

// The counter's one message at a time over the top of the screen; clicks pass through it.
class PosNoticeBanner final : public SnackBar {
public:
    explicit PosNoticeBanner(QWidget* parent);

    void showNotice(const QString& text, bool isError);
    void hideNotice() { dismiss(); }
    bool isError() const { return error_; }

    static constexpr int kShownMs = 3000;
    static constexpr int kMaxWidth = 560;

private:
    bool error_ = false;
};

}  // namespace dovrel
