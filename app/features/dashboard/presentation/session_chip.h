#pragma once

#include <QAbstractButton>
#include <QMenu>
#include <QPointer>

namespace dovrel {

// The work-shift chip: a status dot, whether a shift is open, the user, and a menu that opens
// or closes the shift.
class SessionChip final : public QAbstractButton {
    Q_OBJECT
public:
    explicit SessionChip(QWidget* parent = nullptr);

    void setShift(bool open, const QString& userLabel);
    // Without shift actions the menu does not open.
    void setMenuEnabled(bool enabled) { menuEnabled_ = enabled; }
    bool isShiftOpen() const { return open_; }
    QString userLabel() const { return user_; }
    QString title() const;
    // The menu last opened, while it is shown.
    QMenu* menu() const { return menu_; }

    QSize sizeHint() const override { return {154, 44}; }

Q_SIGNALS:
    void startRequested();
    void endRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void openMenu();

    bool open_ = false;
    bool menuEnabled_ = false;
    QString user_;
    QPointer<QMenu> menu_;
};

}  // namespace dovrel
