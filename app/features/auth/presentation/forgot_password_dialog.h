#pragma once

#include <QDialog>

namespace dovrel {

class Translator;

// Says whom to ask for a new password; its only button closes it.
class ForgotPasswordDialog final : public QDialog {
public:
    explicit ForgotPasswordDialog(const Translator& translator, QWidget* parent = nullptr);
};

}  // namespace dovrel
