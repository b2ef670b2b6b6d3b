#pragma once

#include "core/state/provider_watch.h"
#include "features/branches/application/branches_controller.h"
#include "features/daily_summary/domain/manual_income_entry.h"

#include <QCoroTask>
#include <QDialog>

#include <optional>

class QComboBox;
class QLineEdit;

namespace dovrel {

class DialogButtons;
class FormField;
class ProviderContainer;
class DayFilterButton;

// "إضافة وارد يدوي": the day, the branch, the category, the amount, the statement and notes.
// "حفظ" stores the entry and closes; a store that refuses it is said in the dialog.
class ManualIncomeDialog final : public QDialog {
public:
    ManualIncomeDialog(ProviderContainer& container, QWidget* parent);

    // True when an entry was stored.
    static QCoro::Task<bool> show(ProviderContainer& container, QWidget* parent);

    void submit();

    DayFilterButton* dateField() const { return date_; }
    QComboBox* branchField() const { return branch_; }
    QLineEdit* categoryField() const { return category_; }
    QLineEdit* amountField() const { return amount_; }
    QLineEdit* descriptionField() const { return description_; }
    QLineEdit* notesField() const { return notes_; }
    DialogButtons* buttons() const { return buttons_; }
    // The fields' messages: category, amount, statement; empty for a field that passed.
    QStringList errors() const;

private:
    void fillBranches(const QString& chosen);

    ProviderContainer& container_;
    // A picked day; without one the entry is dated when it is saved.
    std::optional<TimePoint> pickedDay_;
    DayFilterButton* date_;
    QComboBox* branch_;
    QLineEdit* category_;
    QLineEdit* amount_;
    QLineEdit* description_;
    QLineEdit* notes_;
    FormField* categoryRow_ = nullptr;
    FormField* amountRow_ = nullptr;
    FormField* descriptionRow_ = nullptr;
    DialogButtons* buttons_;
    ProviderWatch<BranchesController> branches_;
};

}  // namespace dovrel
