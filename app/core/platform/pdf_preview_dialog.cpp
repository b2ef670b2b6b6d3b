/*
 * Builds a scrolling window that first shows a busy bar, while a worker from the background pool
 * renders the pages. The watcher brings the finished images back to the UI thread, where the bar
 * goes and each image becomes a label. Until then shownPages() is 0, and it stays 0 for a PDF that
 * cannot be read.
 */
#include "core/platform/pdf_preview_dialog.h"

#include "core/platform/pdf_page_renderer.h"
#include "core/services/background_pool.h"
#include "core/widgets/dialog_fit.h"

#include <QDialogButtonBox>
#include <QFutureWatcher>
#include <QLabel>
#include <QList>
#include <QPixmap>
#include <QProgressBar>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtConcurrent>

namespace dovrel {

namespace {

constexpr double kScreenDpi = 110;

// Runs on the worker with a renderer of its own, since an instance must stay on one thread. It
// gives QImage because QPixmap belongs to the UI thread.
QList<QImage> renderAll(const QByteArray& pdf, double dpi) {
    const PdfPageRenderer renderer(pdf);
    QList<QImage> images;
    for (int i = 0; i < renderer.pageCount(); ++i) images << renderer.render(i, dpi);
    return images;
}

}  // namespace

PdfPreviewDialog::PdfPreviewDialog(const QByteArray& pdf, const QString& title, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(title);
    resize(720, 820);

    auto* content = new QWidget;
    pages_ = new QVBoxLayout(content);
    pages_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    pages_->setSpacing(16);
    auto* busy = new QProgressBar;
    // An empty range makes the bar show activity without a percentage.
    busy->setRange(0, 0);
    pages_->addWidget(busy);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll);
    layout->addWidget(buttons);
    keepDialogInWindow(this);

    const double ratio = devicePixelRatioF();
    auto* watcher = new QFutureWatcher<QList<QImage>>(this);
    // The watcher is a child of the dialog and the dialog is the context, so a window destroyed
    // early is not called back. It is connected before setFuture() so that a quick result is not
    // missed.
    connect(watcher, &QFutureWatcher<QList<QImage>>::finished, this, [this, watcher, busy, ratio] {
        busy->deleteLater();
        for (QImage image : watcher->result()) {
            // At a ratio of 2 the pages are rendered at 220 dots and marked as such, so they look
            // as large as at 110 but sharper.
            image.setDevicePixelRatio(ratio);
            auto* page = new QLabel;
            page->setPixmap(QPixmap::fromImage(image));
            page->setFrameShape(QFrame::Box);
            pages_->addWidget(page);
            ++shownPages_;
        }
    });
    watcher->setFuture(QtConcurrent::run(backgroundPool(), renderAll, pdf, kScreenDpi * ratio));
}

}  // namespace dovrel
