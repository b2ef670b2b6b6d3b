#pragma once

#include "core/platform/printing_service.h"

#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;

namespace dovrel {

// One printing role: its label, the printer chosen for it and the button that opens the
// printer choice. The button is off while the system lists no printers.
class PrinterPickerTile final : public QWidget {
    Q_OBJECT

public:
    PrinterPickerTile(const QString& role, QWidget* parent = nullptr);

    void setChoice(const QString& printerName, const QList<PrinterInfo>& printers);
    QPushButton* chooseButton() const { return choose_; }
    QString shownName() const;

Q_SIGNALS:
    void picked(const dovrel::PrinterInfo& printer);

private:
    void openChoice();

    QLabel* name_;
    QPushButton* choose_;
    QList<PrinterInfo> printers_;
};

}  // namespace dovrel
