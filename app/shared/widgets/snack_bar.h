#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

class QTimer;

namespace dovrel {

// A short message over the bottom (or the top) of its parent, gone after a while; clicks pass
// through it. It stays centred at its edge when the parent changes size while it shows.
class SnackBar : public QWidget {
public:
    // Where the bar stands and how it reads.
    struct Look {
        Qt::Edge edge = Qt::BottomEdge;
        int maxWidth = 640;
        QColor background;  // ink when not set
        QFont::Weight weight = QFont::DemiBold;
    };

    explicit SnackBar(QWidget* parent);

    void showMessage(const QString& text, int milliseconds = 4000);
    // Hides the message now and stops its time.
    void dismiss();
    QString text() const { return text_; }
    // Time left before the message hides itself; -1 when none is counting down.
    int remainingMs() const;

    void setLook(const Look& look);
    const Look& look() const { return look_; }

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void place();
    QFont messageFont() const;

    QString text_;
    Look look_;
    QTimer* timer_;
};

}  // namespace dovrel
