#pragma once

#include "core/state/provider_watch.h"
#include "features/settings/application/store_money.h"
#include "features/work_sessions/application/work_sessions_controller.h"
#include "features/work_sessions/domain/work_shift.h"

#include <QCoroTask>
#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace dovrel {

class ProviderContainer;
class ShiftDialogButtons;
class FormField;
using ShiftFormField = FormField;
class ShiftDetailRow;
class ShiftNotice;
class ShiftSummaryChip;

// Closes the open work shift with the counted cash: its totals, the expected balance and the
// live difference of the count from it. Closes with Accepted once the shift was closed. The
// figures follow the shift while the dialog is open (a sale or a voucher recorded meanwhile); a
// count the user has not typed follows the expected balance.
class CloseWorkShiftDialog final : public QDialog {
public:
    explicit CloseWorkShiftDialog(ProviderContainer& container, QWidget* parent = nullptr);

    // Shows the dialog window-modal and completes with whether the shift was closed.
    static QCoro::Task<bool> show(ProviderContainer& container, QWidget* parent);

    // None of these exist when no shift is open.
    ShiftFormField* countedField() const { return countedField_; }
    QLineEdit* countedEdit() const { return counted_; }
    QPlainTextEdit* notesEdit() const { return notes_; }
    QLabel* differenceLine() const { return difference_; }
    ShiftDialogButtons* buttons() const { return buttons_; }
    ShiftNotice* notice() const { return notice_; }
    // The counted cash the field starts with and returns to when emptied.
    QString prefill() const { return prefill_; }

private:
    void buildWithoutShift(const QString& title);
    void buildForShift(const WorkShift& shift);
    void showFigures();
    void follow(const std::optional<WorkShift>& open);
    QString money(double amount) const;
    void countEdited();
    void submit();

    ProviderContainer& container_;
    std::optional<WorkShift> shift_;
    std::optional<StoreMoney> money_;  // with a shift to close
    QString prefill_;
    ProviderWatch<WorkSessionsController> shifts_;
    ShiftSummaryChip* openingChip_ = nullptr;
    ShiftSummaryChip* cashChip_ = nullptr;
    ShiftSummaryChip* receiptsChip_ = nullptr;
    ShiftSummaryChip* paymentsChip_ = nullptr;
    ShiftDetailRow* totalSalesRow_ = nullptr;
    ShiftDetailRow* creditRow_ = nullptr;
    ShiftDetailRow* countRow_ = nullptr;
    ShiftDetailRow* expectedRow_ = nullptr;
    ShiftFormField* countedField_ = nullptr;
    QLineEdit* counted_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    QLabel* difference_ = nullptr;
    ShiftDialogButtons* buttons_ = nullptr;
    ShiftNotice* notice_ = nullptr;
};

}  // namespace dovrel
