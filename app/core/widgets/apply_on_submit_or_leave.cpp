#include "core/widgets/apply_on_submit_or_leave.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace dovrel {

namespace {

// Held by the field, so that an action can apply the field it finds focused and hear the answer.
class TypedFieldApplier final : public QObject {
public:
    TypedFieldApplier(QLineEdit* field, QObject* context, std::function<bool()> apply)
        : QObject(field), field_(field), context_(context), apply_(std::move(apply)) {
        setObjectName(QStringLiteral("typedFieldApplier"));
    }

    // Enter applies the text as it stands, typed or not.
    bool submit() {
        field_->setModified(false);
        return !context_ || apply_();
    }
    // Leaving, or an action, applies only typed text.
    bool applyTyped() { return !field_->isModified() || submit(); }

private:
    QLineEdit* field_;
    QPointer<QObject> context_;
    std::function<bool()> apply_;
};

// A press on a button takes the focus before the button hears of it: a field refusing its text
// then is remembered until the press is released, so that the click's action stops too.
class RefusalOnPress final : public QObject {
public:
    explicit RefusalOnPress(QObject* parent) : QObject(parent) {}

    void hold(QWidget* window) {
        window_ = window;
        QCoreApplication::instance()->installEventFilter(this);
    }
    // True once for the window whose field refused during the press now being released.
    bool take(const QWidget* screen) {
        const bool held = window_ && window_ == screen->window();
        forget();
        return held;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The release's click acts first; then the press is over.
        if (event->type() == QEvent::MouseButtonRelease) {
            QTimer::singleShot(0, this, [this] { forget(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void forget() {
        window_ = nullptr;
        QCoreApplication::instance()->removeEventFilter(this);
    }

    QPointer<QWidget> window_;
};

RefusalOnPress& refusalOnPress() {
    // Owned by the application, so it goes with it.
    static QPointer<RefusalOnPress> one;
    if (!one) one = new RefusalOnPress(QCoreApplication::instance());
    return *one;
}

}  // namespace

void applyOnSubmitOrLeave(QLineEdit* field, QObject* context, std::function<bool()> apply) {
    auto* applier = new TypedFieldApplier(field, context, std::move(apply));
    QObject::connect(field, &QLineEdit::returnPressed, context,
                     [applier] { (void)applier->submit(); });
    QObject::connect(field, &QLineEdit::editingFinished, context, [field, applier] {
        if (!applier->applyTyped() && QGuiApplication::mouseButtons() != Qt::NoButton) {
            refusalOnPress().hold(field->window());
        }
    });
}

bool applyFocusedField(const QWidget* screen) {
    if (refusalOnPress().take(screen)) return false;
    auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    // A field that has gone quiet (its table rebuilt) no longer stands for a record.
    if (!field || !screen->isAncestorOf(field) || field->signalsBlocked()) return true;
    auto* applier = dynamic_cast<TypedFieldApplier*>(field->findChild<QObject*>(
        QStringLiteral("typedFieldApplier"), Qt::FindDirectChildrenOnly));
    return !applier || applier->applyTyped();
}

void showUnlessTyping(QLineEdit* field, const QString& text) {
    if ((field->hasFocus() && field->isModified()) || field->text() == text) return;
    field->setText(text);
    field->setCursorPosition(static_cast<int>(text.size()));
}

}  // namespace dovrel
