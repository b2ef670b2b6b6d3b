#pragma once

#include "features/branches/domain/branch.h"
#include "features/branches/domain/branch_form.h"

#include <QDialog>

#include <optional>

class QLineEdit;
class QPlainTextEdit;

namespace dovrel {

class DialogButtons;
class FormField;
class ToggleSwitch;

// Adds a branch or edits one. Closes with Accepted and the resulting branch once the name is
// given; the screen stores it.
class BranchDialog final : public QDialog {
public:
    BranchDialog(std::optional<Branch> branch, QString newId, QWidget* parent = nullptr);

    const std::optional<Branch>& result() const { return result_; }
    FormField* nameField() const { return name_; }
    QLineEdit* edit(const char* name) const;
    QPlainTextEdit* notesEdit() const { return notes_; }
    ToggleSwitch* activeSwitch() const { return active_; }
    ToggleSwitch* primarySwitch() const { return primary_; }
    DialogButtons* buttons() const { return buttons_; }

private:
    void save();

    std::optional<Branch> branch_;
    QString newId_;
    std::optional<Branch> result_;
    FormField* name_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    ToggleSwitch* active_ = nullptr;
    ToggleSwitch* primary_ = nullptr;
    DialogButtons* buttons_ = nullptr;
};

}  // namespace dovrel
