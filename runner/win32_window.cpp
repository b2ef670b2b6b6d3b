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

// The engine's DPI for the screen nearest to a point. With the engine's own high-DPI scaling
// on this is 96: geometry is already in device-independent pixels and must not be scaled twice.
double dpiNearest(QPoint point) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    QList<QRect> areas;
    for (const QScreen* screen : screens) areas << screen->geometry();
    const std::optional<qsizetype> index = NearestScreenIndex(areas, point);
    return index ? screens[*index]->logicalDotsPerInch() : kBaseDpi;
}

}  // namespace

Win32Window::Win32Window() = default;

Win32Window::~Win32Window() { Teardown(); }

bool Win32Window::Open(const QString& title, QPoint origin, QSize size) {
    if (opened_) Teardown();
    dpi_ = dpiNearest(origin);
    const QRect geometry = ScaledWindowGeometry(origin, size, dpi_);
    setWindowTitle(title);
    move(geometry.topLeft());
    resize(geometry.size());
    winId();  // the native window, still hidden
    if (!screenConnection_) {
        screenConnection_ = connect(windowHandle(), &QWindow::screenChanged, this,
                                    [this](QScreen* now) { onScreenChanged(now); });
    }
    opened_ = true;
    ApplyTitleBarTheme();
    return OnWindowCreated();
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
