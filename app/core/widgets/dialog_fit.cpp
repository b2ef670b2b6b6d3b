#include "core/widgets/dialog_fit.h"

#include <QDialog>
#include <QEvent>
#include <QLayout>
#include <QScreen>

#include <algorithm>

namespace dovrel {

namespace {

// Room left around a dialog on its screen: window frame and task bar.
constexpr int kScreenMargin = 48;
// Room left between a dialog and the edges of the window it stands over.
constexpr int kWindowMargin = 24;
// Below this a dialog is no use, whatever the window.
constexpr int kLeastRoom = 200;
constexpr const char* kWatcherName = "dialogFitOnShow";

// Fits the dialog it watches each time it shows, before it is placed.
class FitOnShow final : public QObject {
public:
    explicit FitOnShow(QDialog* dialog) : QObject(dialog) {
        setObjectName(QLatin1String(kWatcherName));
        dialog->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            fitDialogToWindow(static_cast<QDialog*>(watched));
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

int dialogRoom(const QDialog* dialog) {
    int room = QWIDGETSIZE_MAX;
    const QWidget* over = dialog->parentWidget();
    // The screen of the window it stands over: one not yet shown has none of its own.
    if (const QScreen* screen = over ? over->window()->screen() : dialog->screen()) {
        room = screen->availableGeometry().height() - kScreenMargin;
    }
    // A window lower than its screen holds the dialog too.
    if (over) room = std::min(room, over->window()->height() - kWindowMargin);
    return std::max(kLeastRoom, room);
}

void fitDialogToWindow(QDialog* dialog) {
    // A least width set by hand hides what the fields need from the layout: a dialog that may
    // widen is never narrower than its fields, so none of their values is cut.
    if (const QLayout* layout = dialog->layout();
        layout && dialog->minimumWidth() < dialog->maximumWidth()) {
        const int least = layout->totalMinimumSize().width();
        if (dialog->minimumWidth() < least) dialog->setMinimumWidth(least);
    }
    const int room = dialogRoom(dialog);
    dialog->setMaximumHeight(room);
    if (!dialog->testAttribute(Qt::WA_Resized)) {
        // Wrapped lines ask for their height at the dialog's width.
        const int forWidth = dialog->heightForWidth(dialog->width());
        const int wanted = std::min(forWidth >= 0 ? forWidth : dialog->sizeHint().height(), room);
        if (dialog->height() < wanted) dialog->resize(dialog->width(), wanted);
    }
}

void keepDialogInWindow(QDialog* dialog) {
    if (dialog->findChild<QObject*>(QLatin1String(kWatcherName), Qt::FindDirectChildrenOnly)) {
        return;
    }
    new FitOnShow(dialog);
}

}  // namespace dovrel
