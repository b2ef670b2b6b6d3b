/*
 * Shows the login form and drives a sign-in through AuthController. State flows one way:
 * ProviderWatch reports a controller change, and render() sets the bar, error box, button and
 * spinner from that state and the screen's own submitting_ flag. submit() checks the fields, sets
 * the flag, waits for the controller and emits signedIn on success. The card fades and drops in
 * once, on the first show.
 */
#include "features/auth/presentation/login_screen.h"

#include "core/i18n/translator_provider.h"
#include "core/state/provider_container.h"
#include "core/theme/app_colors.h"
#include "core/theme/app_shadows.h"
#include "core/theme/app_style_sheet.h"
#include "core/theme/app_typography.h"
#include "features/auth/application/auth_providers.h"
#include "features/auth/presentation/brand_mark.h"
#include "features/auth/presentation/busy_spinner.h"
#include "features/auth/presentation/forgot_password_dialog.h"
#include "features/auth/presentation/login_backdrop.h"
#include "features/auth/presentation/login_error_box.h"
#include "features/auth/presentation/login_field.h"
#include "features/auth/presentation/server_status_pill.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace dovrel {

namespace {

constexpr int kCardWidth = 440;
constexpr int kEntranceMs = 700;

// The end point is fixed at (1, 1), so the curve ends exactly at full progress, which
// setEntrance() relies on to finish with no shift.
QEasingCurve bezier(QPointF c1, QPointF c2) {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(c1, c2, QPointF(1, 1));
    return curve;
}

QLabel* styledLabel(const QString& text, const AppTextStyle& style, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    style.applyTo(label);
    return label;
}

BoxDecoration cardDecoration() {
    BoxDecoration d;
    d.fill = AppColors::white();
    d.radius = 24;
    d.shadows = AppShadows::md();
    return d;
}

}  // namespace

// Builds in a needed order: card and stage_ before the first setEntrance(), which uses both, and
// all widgets before the watch, whose callback runs render().
LoginScreen::LoginScreen(ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(container) {
    setObjectName(QStringLiteral("loginScreen"));
    const Translator& translator = *container_.read(translatorProvider);
    // Kept because validate() and render() need these texts later, without the translator.
    requiredText_ = translator.tr(QStringLiteral("validation.required"));
    signInText_ = translator.tr(QStringLiteral("auth.sign_in"));

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // The page fills the viewport and scrolls once the window is lower than the card needs.
    scroll->setWidgetResizable(true);
    auto* page = new LoginBackdrop(scroll);
    scroll->setWidget(page);

    // The card has no parent yet; adding its row to the page's layout below gives it one.
    card_ = buildCard(translator);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    // The card takes the width there is, up to its own.
    row->addWidget(card_, 1000);
    row->addStretch(1);
    stage_ = new QVBoxLayout(page);
    stage_->setContentsMargins(24, 16, 24, 16);
    stage_->addStretch(1);
    stage_->addLayout(row);
    stage_->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    // Owned by the card, which deletes it when another effect is set. fade_ is just a pointer to
    // it.
    fade_ = new QGraphicsOpacityEffect(card_);
    card_->setGraphicsEffect(fade_);
    entrance_ = new QVariantAnimation(this);
    entrance_->setStartValue(0.0);
    entrance_->setEndValue(1.0);
    entrance_->setDuration(kEntranceMs);
    connect(entrance_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setEntrance(value.toReal()); });
    // Puts the card in its starting position, fully transparent, so it does not flash before the
    // animation starts in showEvent().
    setEntrance(0);

    auth_ = ProviderWatch<AuthController>(container_, authControllerProvider, this,
                                          [this](AuthController& c) { render(c.state()); });
    // Shows the state as it is now, without waiting for the next change.
    render(auth_.current().state());
}

// Creates the form and stores the widgets that render(), validate() and submit() use later. Needs
// signInText_ to be set already.
QWidget* LoginScreen::buildCard(const Translator& translator) {
    auto* card = new DecoratedBox(cardDecoration());
    card->setObjectName(QStringLiteral("loginCard"));
    card->setMaximumWidth(kCardWidth);

    auto* brand = new BrandMark(card);
    auto* name = styledLabel(translator.tr(QStringLiteral("app.name")),
                             AppTypography::displayMedium(), card);
    auto* subtitle =
        styledLabel(translator.tr(QStringLiteral("auth.login")), AppTypography::bodyMedium(), card);
    auto* server = new ServerStatusPill(QStringLiteral("الخادم يتم التعرف عليه تلقائيًا"), card);

    restoring_ = new QProgressBar(card);
    restoring_->setObjectName(QStringLiteral("loginRestoring"));
    // An empty range makes Qt show a busy bar without a percentage.
    restoring_->setRange(0, 0);
    restoring_->setTextVisible(false);
    restoring_->setFixedHeight(4);
    // The bar keeps its room so the form does not jump when the restore ends.
    QSizePolicy keepRoom = restoring_->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    restoring_->setSizePolicy(keepRoom);

    username_ = new LoginField(translator.tr(QStringLiteral("auth.username")),
                               QStringLiteral("person"), card);
    username_->setObjectName(QStringLiteral("loginUsername"));
    password_ = new LoginField(translator.tr(QStringLiteral("auth.password")),
                               QStringLiteral("lock"), card);
    password_->setObjectName(QStringLiteral("loginPassword"));
    password_->edit()->setEchoMode(QLineEdit::Password);
    // Enter in the user name moves on to the password, and Enter there submits, just as the button
    // does.
    connect(username_->edit(), &QLineEdit::returnPressed, this,
            [this] { password_->edit()->setFocus(Qt::TabFocusReason); });
    connect(password_->edit(), &QLineEdit::returnPressed, this, [this] { submit(); });

    errorBox_ = new LoginErrorBox(card);
    errorBox_->setObjectName(QStringLiteral("loginError"));

    auto* forgot = new QPushButton(translator.tr(QStringLiteral("auth.forgot_password")), card);
    forgot->setObjectName(QStringLiteral("loginForgotPassword"));
    AppStyleSheet::setVariant(forgot, ButtonVariant::Text);
    connect(forgot, &QPushButton::clicked, this, &LoginScreen::showForgotPasswordDialog);

    signIn_ = new QPushButton(signInText_, card);
    signIn_->setObjectName(QStringLiteral("loginSignIn"));
    AppStyleSheet::setVariant(signIn_, ButtonVariant::Filled);
    signIn_->setFixedHeight(48);
    connect(signIn_, &QPushButton::clicked, this, [this] { submit(); });
    // The spinner sits in a layout on the button itself, centred where the text was; render()
    // clears the text while it is shown. The button's fixed height keeps the form still.
    spinner_ = new BusySpinner(AppColors::brandOrange(), 22, signIn_);
    auto* spinnerRow = new QHBoxLayout(signIn_);
    spinnerRow->setContentsMargins(0, 0, 0, 0);
    spinnerRow->addWidget(spinner_, 0, Qt::AlignCenter);
    spinner_->hide();

    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(36, 28, 36, 28);
    column->setSpacing(0);
    column->addWidget(brand, 0, Qt::AlignHCenter);
    column->addSpacing(16);
    column->addWidget(name);
    column->addSpacing(4);
    column->addWidget(subtitle);
    column->addSpacing(12);
    column->addWidget(server, 0, Qt::AlignHCenter);
    column->addSpacing(20);
    column->addWidget(restoring_);
    column->addSpacing(8);
    column->addWidget(username_);
    column->addSpacing(14);
    column->addWidget(password_);
    column->addSpacing(12);
    column->addWidget(errorBox_);
    column->addWidget(forgot, 0, Qt::AlignTrailing);
    column->addSpacing(8);
    column->addWidget(signIn_);
    return card;
}

// While a sign-in runs, an initializing status is not taken for a restore, so the bar stays hidden
// and the spinner alone shows the work.
bool LoginScreen::isRestoring(const AuthState& state) const {
    return state.status == AuthStatus::initializing && !submitting_;
}

// Sets each of these widgets from scratch on every call, so it may run at any time and in any
// number. submitting_ is not part of the state, so submit() has to call this itself after changing
// the flag.
void LoginScreen::render(const AuthState& state) {
    const bool restoring = isRestoring(state);
    restoring_->setVisible(restoring);

    errorBox_->setVisible(state.errorMessage.has_value());
    errorBox_->setMessage(state.errorMessage.value_or(QString()));

    signIn_->setEnabled(!submitting_ && !restoring);
    signIn_->setText(submitting_ ? QString() : signInText_);
    spinner_->setVisible(submitting_);
}

// Goes through both fields without stopping at the first blank one, so both messages appear
// together. A valid field loses its old error. Text of blanks alone counts as missing.
bool LoginScreen::validate() {
    bool valid = true;
    for (LoginField* field : {username_, password_}) {
        const bool blank = field->edit()->text().trimmed().isEmpty();
        field->setError(blank ? std::optional(requiredText_) : std::nullopt);
        valid = valid && !blank;
    }
    return valid;
}

// Runs as a coroutine started from the button and from Enter in the password field; neither caller
// waits for it.
QCoro::Task<> LoginScreen::submit() {
    const AuthState state = auth_.current().state();
    // The disabled button does not stop Enter in the password field, so a second attempt, or one
    // during a restore, is turned away here.
    if (submitting_ || isRestoring(state)) co_return;
    if (!validate()) co_return;

    // The screen may be destroyed while the login runs. The guarded pointer then turns null, and
    // no member may be touched after the wait until it has been checked.
    QPointer<LoginScreen> self(this);
    submitting_ = true;
    render(state);
    // As typed: the controller trims the user name, and a password may hold blanks.
    const bool signedInNow = co_await auth_.current().login(
        state.baseUrl, username_->edit()->text(), password_->edit()->text());
    if (!self) co_return;
    // Cleared before rendering, or the button would stay disabled with the spinner on it. The
    // state is read anew because the login may have changed it.
    submitting_ = false;
    render(auth_.current().state());
    // Comes last, so the screen is back at rest when receivers run, and nothing here uses it after
    // they have.
    if (signedInNow) Q_EMIT signedIn();
}

void LoginScreen::showForgotPasswordDialog() {
    auto* dialog = new ForgotPasswordDialog(*container_.read(translatorProvider), this);
    // open() returns at once, so the dialog has to delete itself; otherwise one would pile up
    // under the screen for each click.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

// Progress runs from 0 to 1. With a card 600 high it starts 48 pixels low, from a top margin of 16
// + 96 = 112, and ends with the plain 16. Opacity and shift follow different curves.
void LoginScreen::setEntrance(qreal progress) {
    // After the last step the effect is gone, so a further call does nothing.
    if (fade_ == nullptr) return;
    static const QEasingCurve easeOut = bezier(QPointF(0, 0), QPointF(0.58, 1));
    static const QEasingCurve easeOutCubic = bezier(QPointF(0.33, 1), QPointF(0.68, 1));
    fade_->setOpacity(easeOut.valueForProgress(progress));
    // Shifting the centred card by d takes 2d of room above it.
    const int drop =
        qRound(card_->sizeHint().height() * 0.08 * (1 - easeOutCubic.valueForProgress(progress)));
    stage_->setContentsMargins(24, 16 + 2 * drop, 24, 16);
    if (progress >= 1) {
        // Drawn directly again once the card is fully there.
        card_->setGraphicsEffect(nullptr);
        // Removing the effect has deleted it, so the pointer must be cleared with it.
        fade_ = nullptr;
    }
}

void LoginScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A screen that is hidden and shown again keeps the focus where the user left it and does not
    // replay the entrance.
    if (focused_) return;
    focused_ = true;
    username_->edit()->setFocus(Qt::OtherFocusReason);
    entrance_->start();
}

}  // namespace dovrel
