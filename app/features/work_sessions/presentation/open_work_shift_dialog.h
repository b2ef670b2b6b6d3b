#pragma once

#include "core/state/provider_watch.h"
#include "features/branches/application/branches_controller.h"

#include <QCoroTask>
#include <QDialog>

class QLineEdit;
class QPlainTextEdit;

namespace dovrel {

class ProviderContainer;
class ShiftDialogButtons;
class FormField;
using ShiftFormField = FormField;
class ShiftInfoTile;
class ShiftNotice;

// Opens a work shift for the current user with the counted opening balance. Closes with
// Accepted once a shift was opened.
class OpenWorkShiftDialog final : public QDialog {
public:
    explicit OpenWorkShiftDialog(ProviderContainer& container, QWidget* parent = nullptr);

    // Shows the dialog window-modal and completes with whether a shift was opened.
    static QCoro::Task<bool> show(ProviderContainer& container, QWidget* parent);

    ShiftInfoTile* userTile() const { return user_; }
    ShiftInfoTile* branchTile() const { return branch_; }
    ShiftFormField* balanceField() const { return balanceField_; }
    QLineEdit* balanceEdit() const { return balance_; }
    QPlainTextEdit* notesEdit() const { return notes_; }
    ShiftDialogButtons* buttons() const { return buttons_; }
    ShiftNotice* notice() const { return notice_; }

private:
    QString branchLabel() const;
    void submit();

    ProviderContainer& container_;
    ShiftInfoTile* user_ = nullptr;
    ShiftInfoTile* branch_ = nullptr;
    ShiftFormField* balanceField_ = nullptr;
    QLineEdit* balance_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    ShiftDialogButtons* buttons_ = nullptr;
    ShiftNotice* notice_ = nullptr;
    ProviderWatch<BranchesController> branches_;
};

}  // namespace dovrel
