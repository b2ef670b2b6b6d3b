#include "runner/win32_window.h"

#include "runner/core/title_bar_theme.h"
#include "runner/core/window_geometry.h"
#include "runner/platform/native_platform.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace dovrel {

namespace {

// The screen nearest to a point; none when the engine knows of no screen.
QScreen* screenNearest(QPoint point) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    QList<QRect> areas;
    for (const QScreen* screen : screens) areas << screen->geometry();
    const std::optional<qsizetype> index = NearestScreenIndex(areas, point);
    return index ? screens[*index] : nullptr;
}

}  // namespace

Win32Window::Win32Window() = default;

Win32Window::~Win32Window() { Teardown(); }

bool Win32Window::Open(const QString& title, QPoint origin, QSize size) {
    if (opened_) Teardown();
    // With the engine's own high-DPI scaling on the DPI is 96: geometry is already in
    // device-independent pixels and must not be scaled twice.
    const QScreen* screen = screenNearest(origin);
    dpi_ = screen != nullptr ? screen->logicalDotsPerInch() : kBaseDpi;
    // A taskbar or a small screen must not hide the window's foot.
    const WindowPlacement placement =
        PlaceInFreeArea(ScaledWindowGeometry(origin, size, dpi_),
                        screen != nullptr ? screen->availableGeometry() : QRect(), kTitleBarAllowance);
    openMaximised_ = placement.maximised;
    setWindowTitle(title);
    move(placement.origin);
    resize(placement.size);
    winId();  // the native window, still hidden
    if (!screenConnection_) {
        screenConnection_ = connect(windowHandle(), &QWindow::screenChanged, this,
                                    [this](QScreen* now) { onScreenChanged(now); });
    }
    opened_ = true;
    ApplyTitleBarTheme();
    return OnWindowCreated();
}

bool Win32Window::Show() {
    if (!openMaximised_) return ShowNormal();
    const bool wasVisible = isVisible();
    showMaximized();
    return wasVisible;
}

bool Win32Window::ShowNormal() {
    const bool wasVisible = isVisible();
    showNormal();
    return wasVisible;
}

void Win32Window::Teardown() {
    if (!opened_) return;
    opened_ = false;
    OnWindowDestroyed();
    content_ = nullptr;
    hide();
}

void Win32Window::AttachContent(QWidget* content) {
    content_ = content;
    if (content == nullptr) return;
    content->setParent(this);
    // The window is never made smaller than its content can be laid out in.
    setMinimumSize(content->minimumSize());
    fitContent();
    content->show();
    content->setFocus(Qt::OtherFocusReason);
}

void Win32Window::ApplyTitleBarTheme() {
    const std::optional<TitleBarTheme> theme = TitleBarThemeFor(ReadAppsUseLightTheme());
    if (theme) SetDarkTitleBar(winId(), *theme == TitleBarTheme::Dark);
}

bool Win32Window::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::WindowActivate:
        // Focus goes to the content unless something inside it already has it: activating
        // the window must not take the focus away from the field the user was in.
        if (content_ != nullptr) {
            QWidget* focused = focusWidget();
            if (focused == nullptr || (focused != content_ && !content_->isAncestorOf(focused))) {
                content_->setFocus(Qt::ActiveWindowFocusReason);
            }
        }
        break;
    case QEvent::ThemeChange:
        ApplyTitleBarTheme();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void Win32Window::closeEvent(QCloseEvent* event) {
    event->accept();
    Teardown();
    if (quitWhenClosed_) QCoreApplication::exit(0);
}

void Win32Window::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitContent();
}

bool Win32Window::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
    if (IsColorizationChangedEvent(eventType, message)) ApplyTitleBarTheme();
    return QWidget::nativeEvent(eventType, message, result);
}

void Win32Window::onScreenChanged(QScreen* now) {
    // Only matters when the engine does not scale by itself (then the DPI it reports differs
    // between screens): the window keeps its logical size.
    if (!opened_ || now == nullptr) return;
    const double dpi = now->logicalDotsPerInch();
    if (qFuzzyCompare(dpi, dpi_)) return;
    resize(RescaledForDpiChange(size(), dpi_, dpi));
    dpi_ = dpi;
}

void Win32Window::fitContent() {
    if (content_ == nullptr) return;
    content_->setGeometry(ClientArea());
    content_->update();
}

}  // namespace dovrel
