#pragma once

#include <QWidget>

class QPushButton;

namespace dovrel {

// "إلغاء" and the dialog's confirming button at the end of its last row. While busy both are
// disabled and the confirming button shows a progress mark in place of its icon.
class ShiftDialogButtons final : public QWidget {
public:
    ShiftDialogButtons(const QString& confirmText, const QString& confirmIcon,
                       QWidget* parent = nullptr);

    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* confirmButton() const { return confirm_; }
    void setBusy(bool busy);

private:
    QPushButton* cancel_;
    QPushButton* confirm_;
    QString confirmIcon_;
};

}  // namespace dovrel
