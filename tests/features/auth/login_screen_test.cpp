/*
 * Drives the real login screen with key presses and mouse clicks while the fixture's server plays
 * the other side. Opening the screen goes along with the restore of a stored session, and the
 * sign-in button stays disabled until that has ended; tests therefore set up the database and the
 * answers first, open the screen, wait until it is idle and only then type. Results are read from
 * the widgets, the signedIn signal, the recorded requests and the database. Delayed answers hold a
 * call open so that the state in between can be seen.
 */
#include "features/auth/presentation/login_screen.h"

#include "auth_fixture.h"
#include "core/database/scope_key.h"
#include "core/theme/app_theme.h"
#include "features/auth/presentation/login_error_box.h"
#include "features/auth/presentation/login_field.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>

#include <memory>

namespace dovrel::test {
namespace {

const QString kRequired = QStringLiteral("هذا الحقل مطلوب");
const QString kWrongCredentials = QStringLiteral("اسم المستخدم أو كلمة المرور غير صحيحة.");

// Our widgets carry no meta-object of their own, so findChild cannot tell them apart by type.
template <typename T>
T* named(const QObject* parent, const char* name) {
    // Goes through every object of that name and takes the first of the wanted type. A miss is
    // recorded as a failure but does not stop the test, so the names used here must match those
    // set by the screen.
    for (QObject* o : parent->findChildren<QObject*>(QString::fromLatin1(name))) {
        if (auto* t = dynamic_cast<T*>(o)) return t;
    }
    ADD_FAILURE() << "no " << name;
    return nullptr;
}

// One key event a character: QTest::keyClicks cannot type Arabic.
void typeText(QWidget* target, const QString& text) {
    for (const QChar ch : text) {
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

class LoginScreenTest : public AuthTest {
protected:
    void SetUp() override {
        AppTheme::applyLightTheme(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        // The direction belongs to the whole application, so TearDown has to put it back for the
        // tests that follow.
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    }
    void TearDown() override {
        // The screen goes first, so the change of direction finds no widget of this test.
        screen.reset();
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }

    // Whatever the restore should find, a stored session or a server answer, must be in place
    // before this call.
    LoginScreen& open() {
        screen = std::make_unique<LoginScreen>(app());
        screen->resize(1280, 720);
        screen->show();
        signedIn = std::make_unique<QSignalSpy>(screen.get(), &LoginScreen::signedIn);
        return *screen;
    }
    LoginField* field(const char* name) { return named<LoginField>(screen.get(), name); }
    QLineEdit* username() { return field("loginUsername")->edit(); }
    QLineEdit* password() { return field("loginPassword")->edit(); }
    QPushButton* signIn() { return named<QPushButton>(screen.get(), "loginSignIn"); }
    LoginErrorBox* errorBox() { return named<LoginErrorBox>(screen.get(), "loginError"); }
    QProgressBar* restoringBar() { return named<QProgressBar>(screen.get(), "loginRestoring"); }

    void waitUntilIdle() {
        // An enabled button is the sign that the restore is over. A failed ASSERT leaves only this
        // helper and not the calling test.
        ASSERT_TRUE(QTest::qWaitFor([&] { return signIn()->isEnabled(); }, 10000));
    }
    // Typing adds to what a field already holds, so a test that fills the fields again must clear
    // them first.
    void fill(const QString& user, const QString& pass) {
        typeText(username(), user);
        typeText(password(), pass);
    }
    void pressEnterInPassword() { QTest::keyClick(password(), Qt::Key_Return); }
    int loginRequests() const { return requestsTo(QStringLiteral("/api/v1/auth/login")).size(); }
    void waitForSignInToEnd() {
        // Submitting must have begun before this is called, otherwise it returns at once and
        // proves nothing.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isSubmitting(); }, 10000));
    }

    std::unique_ptr<LoginScreen> screen;
    std::unique_ptr<QSignalSpy> signedIn;
};

// On the smallest desktops (the least window, and the free areas of 1280x720 and 1366x768 under a
// title bar and a taskbar) the card stands whole with no scroll bar, once it has come in.
TEST_F(LoginScreenTest, TheCardFitsTheSmallestWindowsWithoutAScrollBar) {
    open();
    waitUntilIdle();
    auto* scroll = screen->findChild<QScrollArea*>();
    ASSERT_TRUE(scroll);
    QWidget* card = named<QWidget>(screen.get(), "loginCard");
    ASSERT_TRUE(card);
    // The first size is the least window. In the other two, 67 pixels are taken off the screen
    // height for title bar and taskbar: 720 - 67 = 653 and 768 - 67 = 701.
    for (const QSize size : {QSize(1250, 640), QSize(1280, 653), QSize(1366, 701)}) {
        screen->resize(size);
        // The card carries a graphics effect while it comes in; once the effect is gone, the card
        // is in its final place.
        ASSERT_TRUE(QTest::qWaitFor([&] { return card->graphicsEffect() == nullptr; }, 3000));
        // Gives the layout time to settle after the resize before anything is measured.
        QTest::qWait(50);
        EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0) << size.height();
        // The scroll range only tells of height. Mapping the card into the viewport also catches
        // one that is cut off at the sides.
        EXPECT_TRUE(scroll->viewport()->rect().contains(
            QRect(card->mapTo(scroll->viewport(), QPoint()), card->size())))
            << size.height();
    }
}

TEST_F(LoginScreenTest, BlankFieldsShowTheRequiredTextAndSendNothing) {
    open();
    waitUntilIdle();
    // Checked before any typing: the user can start with the name without clicking first.
    EXPECT_EQ(QApplication::focusWidget(), username());

    // A password of blanks only counts as missing, although blanks around a real password are sent
    // along.
    const struct {
        QString user, pass;
        bool userMissing, passMissing;
    } cases[] = {
        {QString(), QString(), true, true},
        {QStringLiteral("   "), QStringLiteral("secret"), true, false},
        {QStringLiteral("sara"), QStringLiteral(" "), false, true},
    };
    for (const auto& c : cases) {
        username()->clear();
        password()->clear();
        fill(c.user, c.pass);
        pressEnterInPassword();
        // Each round also proves that old errors go away: the first marks both fields, and the
        // second must clear the password's mark while the username keeps its own.
        EXPECT_EQ(field("loginUsername")->error(),
                  c.userMissing ? std::optional(kRequired) : std::nullopt);
        EXPECT_EQ(field("loginPassword")->error(),
                  c.passMissing ? std::optional(kRequired) : std::nullopt);
    }
    // The fields still hold the last case, "sara" and a blank password, so the button has to apply
    // the same check as Enter.
    QTest::mouseClick(signIn(), Qt::LeftButton);
    EXPECT_FALSE(screen->isSubmitting());
    EXPECT_EQ(loginRequests(), 0);
    // Missing input is shown at the fields and not in the box, which is for failed sign-ins.
    EXPECT_TRUE(errorBox()->isHidden());
}

TEST_F(LoginScreenTest, WrongCredentialsShowTheServersRefusalAndANewTryRemovesIt) {
    server.on(QStringLiteral("POST"), QStringLiteral("/api/v1/auth/login"),
              Answer::json(422, {{"message", "These credentials do not match our records."}}));
    open();
    waitUntilIdle();
    // An Arabic password shows that the text reaches the server unharmed, as compared below.
    fill(QStringLiteral("sara"), QStringLiteral("كلمة-خطأ"));
    pressEnterInPassword();
    waitForSignInToEnd();

    EXPECT_TRUE(errorBox()->isVisible());
    EXPECT_EQ(errorBox()->message(), kWrongCredentials);
    EXPECT_EQ(signedIn->count(), 0);
    EXPECT_TRUE(signIn()->isEnabled());
    EXPECT_EQ(requestsTo(QStringLiteral("/api/v1/auth/login")).last().json()["password"],
              "كلمة-خطأ");

    // The next try clears the message as soon as it starts.
    server.on(QStringLiteral("POST"), QStringLiteral("/api/v1/auth/login"),
              Answer::json(422, {}).after(std::chrono::milliseconds(300)));
    QTest::mouseClick(signIn(), Qt::LeftButton);
    EXPECT_TRUE(screen->isSubmitting());
    EXPECT_TRUE(errorBox()->isHidden());
    EXPECT_FALSE(signIn()->isEnabled());
    waitForSignInToEnd();
    // This answer had no message at all, so the text shown for a 422 does not come from the
    // server.
    EXPECT_EQ(errorBox()->message(), kWrongCredentials);
}

TEST_F(LoginScreenTest, ASuccessfulSignInOpensTheStoreOnceAndReportsSignedIn) {
    // The sign-in must still be running when the second Enter and the click arrive, hence the
    // delay.
    server.on(QStringLiteral("POST"), QStringLiteral("/api/v1/auth/login"),
              Answer::json(200, storeLoginAnswer()).after(std::chrono::milliseconds(200)));
    // A successful login is followed by a check of the new token, which needs an answer of its
    // own.
    server.on(QStringLiteral("GET"), QStringLiteral("/api/v1/me"),
              Answer::json(200, unchangedMeAnswer()));
    open();
    waitUntilIdle();
    fill(QStringLiteral("  Sara@shop.iq "), QStringLiteral("secret"));
    pressEnterInPassword();
    // A second Enter while the first sign-in runs starts nothing.
    pressEnterInPassword();
    QTest::mouseClick(signIn(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return signedIn->count() == 1; }, 10000));

    const auto logins = requestsTo(QStringLiteral("/api/v1/auth/login"));
    // Three attempts were made, and only the first may reach the server.
    ASSERT_EQ(logins.size(), 1);
    EXPECT_EQ(logins[0].json(), (Json{{"email", "Sara@shop.iq"}, {"password", "secret"}}));

    // The session is stored and its store's file, named by its scope key, is open.
    const auto stored = db->loadAuthSession();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->accessToken, QStringLiteral("server-token-1"));
    EXPECT_EQ(stored->storeUuid, QStringLiteral("Store-A 01"));
    const auto key = scopeKeyForSession(stored);
    // The scope key is the store UUID made fit for a file name: "Store-A 01" becomes "store-a_01",
    // in lower case and with an underscore for the blank. The file checked below carries this key
    // in its name.
    ASSERT_EQ(key, QStringLiteral("store-a_01"));
    EXPECT_EQ(db->operationalScopeKey(), key);
    EXPECT_TRUE(QDir(env.appDataFolder()).exists(QStringLiteral("dovrel_pos_store-a_01.sqlite")));
    // The address is kept outside the session too, so that a later start knows it even with nobody
    // signed in.
    EXPECT_EQ(metaValue("base_url"), server.baseUrl());

    // The login entry is in the new store's trail.
    const auto trail = app().read(auditLogProvider).stored();
    ASSERT_EQ(trail.size(), 1);
    const AuditLogEntry& entry = trail.first();
    EXPECT_EQ(entry.action, AuditLogAction::login);
    EXPECT_EQ(entry.module, QStringLiteral("auth"));
    EXPECT_EQ(entry.actor, QStringLiteral("سارة"));
    EXPECT_EQ(entry.branchId, QStringLiteral("branch-2"));
    // Made from the user id, 7 in the fixture's answer.
    EXPECT_EQ(entry.entityId, QStringLiteral("session-7"));
    EXPECT_EQ(entry.entityLabel, QStringLiteral("جلسة دخول"));
    EXPECT_EQ(entry.description, QStringLiteral("تم تسجيل الدخول بنجاح إلى النظام."));
    // The whole object is compared, so neither the password nor the token can end up in the trail
    // unnoticed.
    EXPECT_EQ(entry.after, (Json{{"username", "sara@shop.iq"},
                                 {"base_url", server.baseUrl().toStdString()},
                                 {"auth_scope", "tenant"}}));
    EXPECT_EQ(app().read(auditLogProvider).stored().size(), 1);

    EXPECT_EQ(auth().state().status, AuthStatus::authenticated);
    EXPECT_EQ(auth().state().displayName, QStringLiteral("سارة"));
    // The new token is checked once; the same answer changes nothing.
    waitForSessionCheck();
    // Counted only after the check has finished, since a check that saved the session again could
    // have opened the store a second time.
    EXPECT_EQ(storeSwitches, 1);
    EXPECT_EQ(auth().state().status, AuthStatus::authenticated);
}

TEST_F(LoginScreenTest, WhileTheStoredSessionIsRestoredNothingSignsIn) {
    db->saveAuthSession(storedStoreSession(server.baseUrl()));
    server.on(QStringLiteral("GET"), QStringLiteral("/api/v1/me"),
              Answer::json(401, {}).after(std::chrono::milliseconds(400)));
    open();
    // Once the request has arrived and its answer is held back for 400 ms, the restore is
    // certainly under way.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return requestsTo(QStringLiteral("/api/v1/me")).size() == 1; }));
    EXPECT_TRUE(restoringBar()->isVisible());
    EXPECT_FALSE(signIn()->isEnabled());
    // The fields accept text during the restore, but Enter must not send it.
    fill(QStringLiteral("sara"), QStringLiteral("secret"));
    pressEnterInPassword();
    EXPECT_FALSE(screen->isSubmitting());

    // The refused session ends the restore with its reason on the screen.
    waitUntilIdle();
    EXPECT_FALSE(restoringBar()->isVisible());
    EXPECT_EQ(
        errorBox()->message(),
        QStringLiteral("انتهت صلاحية الجلسة الحالية أو لم تعد صالحة. يرجى تسجيل الدخول من جديد."));
    // Counted after the restore has ended, so an Enter that was merely put off would show up here.
    EXPECT_EQ(loginRequests(), 0);
}

TEST_F(LoginScreenTest, AScreenClosedDuringTheCallIsLeftAlone) {
    server.on(QStringLiteral("POST"), QStringLiteral("/api/v1/auth/login"),
              Answer::json(422, {}).after(std::chrono::milliseconds(200)));
    open();
    waitUntilIdle();
    fill(QStringLiteral("sara"), QStringLiteral("secret"));
    pressEnterInPassword();
    ASSERT_TRUE(screen->isSubmitting());
    // Destroys the screen while its call is still open. The answer comes about 200 ms later and
    // must not touch the widgets that are gone.
    screen.reset();

    AuthController& controller = auth();
    // The controller does not belong to the screen, so the sign-in runs to its end and leaves the
    // refusal in the state. No session was stored, so the message cannot stem from a failed
    // restore.
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller.state().errorMessage.has_value(); }));
    EXPECT_EQ(controller.state().errorMessage, kWrongCredentials);
}

}  // namespace
}  // namespace dovrel::test
