#pragma once

#include <QDialog>

class QLabel;

namespace dovrel {

class DialogButtons;

// A yes-or-no question before a delete: "إلغاء" answers no, the confirming button yes
// (Accepted); closing it any other way counts as no.
class ConfirmDialog final : public QDialog {
public:
    ConfirmDialog(const QString& title, const QString& text, const QString& confirmText,
                  QWidget* parent = nullptr);

    DialogButtons* buttons() const { return buttons_; }
    QString question() const;

private:
    QLabel* question_ = nullptr;
    DialogButtons* buttons_ = nullptr;
};

}  // namespace dovrel
