#pragma once

#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

class QScreen;

namespace dovrel {

// The program's top-level window: placed and sized by the monitor's DPI, title bar in the
// user's theme, one content widget filling the client area and holding the focus.
class Win32Window : public QWidget {
public:
    Win32Window();
    ~Win32Window() override;

    // Creates the window, hidden, at origin and size given in logical pixels, moved inside the
    // free area of the screen nearest to origin; when that area has no room for it, the window
    // is to open maximised. True when the window exists and OnWindowCreated agreed.
    bool Open(const QString& title, QPoint origin, QSize size);

    // Shows the window as Open placed it: maximised or in its normal state. True when it was
    // visible before.
    bool Show();

    // Shows the window in its normal state; true when it was visible before.
    bool ShowNormal();

    // Releases what the window holds (OnWindowDestroyed) and hides it.
    void Teardown();

    // Makes `content` fill the client area; the window takes the content's least size.
    void AttachContent(QWidget* content);
    QWidget* Content() const { return content_; }

    // Closing the window ends the application's event loop with exit code 0.
    void SetQuitWhenClosed(bool quitWhenClosed) { quitWhenClosed_ = quitWhenClosed; }

    QRect ClientArea() const { return rect(); }

    void ApplyTitleBarTheme();

protected:
    virtual bool OnWindowCreated() { return true; }
    virtual void OnWindowDestroyed() {}

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void fitContent();
    void onScreenChanged(QScreen* now);

    bool quitWhenClosed_ = false;
    bool opened_ = false;
    bool openMaximised_ = false;
    double dpi_ = 0;
    QPointer<QWidget> content_;
    QMetaObject::Connection screenConnection_;
};

}  // namespace dovrel
