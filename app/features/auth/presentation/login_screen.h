#pragma once

#include "core/state/provider_watch.h"
#include "features/auth/application/auth_controller.h"

#include <QWidget>

#include <QCoroTask>

class QGraphicsOpacityEffect;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class QVariantAnimation;

namespace dovrel {

class BusySpinner;
class LoginErrorBox;
class LoginField;
class Translator;

// Signs a user in against the server the authentication state names. While the stored session
// is being restored, or its own sign-in runs, nothing starts another one.
class LoginScreen final : public QWidget {
    Q_OBJECT
public:
    explicit LoginScreen(ProviderContainer& container, QWidget* parent = nullptr);

    bool isSubmitting() const { return submitting_; }

Q_SIGNALS:
    // The user is signed in; the counter screen comes next.
    void signedIn();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildCard(const Translator& translator);
    void render(const AuthState& state);
    bool isRestoring(const AuthState& state) const;
    bool validate();
    QCoro::Task<> submit();
    void showForgotPasswordDialog();
    void setEntrance(qreal progress);

    ProviderContainer& container_;
    ProviderWatch<AuthController> auth_;
    QString requiredText_;
    QString signInText_;
    QWidget* card_ = nullptr;
    QVBoxLayout* stage_ = nullptr;
    QGraphicsOpacityEffect* fade_ = nullptr;
    QVariantAnimation* entrance_ = nullptr;
    QProgressBar* restoring_ = nullptr;
    LoginField* username_ = nullptr;
    LoginField* password_ = nullptr;
    LoginErrorBox* errorBox_ = nullptr;
    QPushButton* signIn_ = nullptr;
    BusySpinner* spinner_ = nullptr;
    bool submitting_ = false;
    bool focused_ = false;
};

}  // namespace dovrel
