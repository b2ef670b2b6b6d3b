#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>

class QVBoxLayout;

namespace dovrel {

// Shows the pages of a ready PDF one under the other. The pages are rendered off the UI
// thread and appear when they are ready.
class PdfPreviewDialog : public QDialog {
public:
    PdfPreviewDialog(const QByteArray& pdf, const QString& title, QWidget* parent = nullptr);

    // How many rendered pages are shown.
    int shownPages() const { return shownPages_; }

private:
    QVBoxLayout* pages_;
    int shownPages_ = 0;
};

}  // namespace dovrel
