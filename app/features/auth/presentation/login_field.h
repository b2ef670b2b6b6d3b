#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;

namespace dovrel {

// A field of the login form: its label above, a leading icon, and the validation message below.
class LoginField final : public QWidget {
public:
    LoginField(const QString& label, const QString& iconName, QWidget* parent = nullptr);

    QLineEdit* edit() const { return edit_; }
    // Shows the message under the field and outlines it in red; none hides it.
    void setError(const std::optional<QString>& message);
    std::optional<QString> error() const { return error_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeIcon();

    QLineEdit* edit_ = nullptr;
    QLabel* icon_ = nullptr;
    QLabel* message_ = nullptr;
    std::optional<QString> error_;
};

}  // namespace dovrel
