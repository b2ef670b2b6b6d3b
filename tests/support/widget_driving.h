#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

namespace dovrel::test {

// Types text key by key; QTest::keyClicks cannot send Arabic.
inline void typeText(QWidget* target, const QString& text) {
    for (const QChar ch : text) {
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

// Clears a line edit and types the text into it.
inline void retype(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    typeText(edit, text);
}

// The visible dialog of that object name among the children of `root`, as its own type.
template <typename T>
T* openDialog(const QWidget* root, const QString& name) {
    for (QDialog* dialog : root->findChildren<QDialog*>(name)) {
        if (dialog->isVisible()) return dynamic_cast<T*>(dialog);
    }
    return nullptr;
}

// Lets deferred deletes (closed dialogs) happen.
inline void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Clicks the centre of `rect`, given in the view's viewport.
inline void clickInView(QAbstractItemView* view, const QRect& rect) {
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

}  // namespace dovrel::test
