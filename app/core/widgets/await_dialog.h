#pragma once

#include <QCoroTask>

class QDialog;

namespace dovrel {

// Opens `dialog` window-modal and completes with its result code when it closes, or with
// QDialog::Rejected when it is destroyed first (its parent went away). The dialog is not deleted.
QCoro::Task<int> awaitDialog(QDialog* dialog);

}  // namespace dovrel
