/*
 * Restyles the snack bar for each notice, red for errors and dark orange otherwise, then shows it
 * for kShownMs.
 */
#include "features/pos/presentation/pos_notice_banner.h"

#include "core/theme/app_colors.h"

namespace dovrel {

PosNoticeBanner::PosNoticeBanner(QWidget* parent) : SnackBar(parent) {
    setObjectName(QStringLiteral("posNotice"));
}

void PosNoticeBanner::showNotice(const QString& text, bool isError) {
    // Kept after hiding, so isError() describes the latest notice.
    error_ = isError;
    setLook({.edge = Qt::TopEdge,
             .maxWidth = kMaxWidth,
             .background = isError ? AppColors::errorRed() : AppColors::darkOrange(),
             .weight = QFont::Bold});
    showMessage(text, kShownMs);
}

}  // namespace dovrel
