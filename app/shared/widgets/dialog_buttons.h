#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace dovrel {

// The foot of a form dialog: a notice line for a refusal, then "إلغاء" and the confirming
// button at the row's end.
class DialogButtons final : public QWidget {
public:
    DialogButtons(const QString& confirmText, QWidget* parent = nullptr);

    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* confirmButton() const { return confirm_; }
    // Shows a refusal over the buttons; an empty text hides it.
    void setNotice(const QString& text);
    QString notice() const;

private:
    QLabel* notice_;
    QPushButton* cancel_;
    QPushButton* confirm_;
};

}  // namespace dovrel
