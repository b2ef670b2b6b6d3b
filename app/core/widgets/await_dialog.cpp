#include "core/widgets/await_dialog.h"

#include <QCoroFuture>
#include <QDialog>
#include <QFuture>
#include <QPromise>

#include <memory>

namespace dovrel {

QCoro::Task<int> awaitDialog(QDialog* dialog) {
    // A promise rather than awaiting the dialog's own signal: a deleted dialog never sends
    // finished(), and the coroutine must still end.
    auto promise = std::make_shared<QPromise<int>>();
    QFuture<int> future = promise->future();
    promise->start();
    auto settle = [promise](int code) {
        if (promise->future().isFinished()) return;
        promise->addResult(code);
        promise->finish();
    };
    QObject::connect(dialog, &QDialog::finished, dialog, settle);
    QObject::connect(dialog, &QObject::destroyed, [settle] { settle(QDialog::Rejected); });
    dialog->open();
    co_return co_await future;
}

}  // namespace dovrel
