#pragma once

#include "core/platform/printing_service.h"

#include <QDialog>
#include <QList>

#include <optional>

class QListWidget;

namespace dovrel {

// "اختيار الطابعة": the system printers by name, in the listed order; choosing one closes it.
class PrinterChoiceDialog final : public QDialog {
public:
    PrinterChoiceDialog(QList<PrinterInfo> printers, QWidget* parent = nullptr);

    QListWidget* list() const { return list_; }
    // The printer chosen, once the dialog was accepted.
    std::optional<PrinterInfo> chosen() const { return chosen_; }

private:
    QList<PrinterInfo> printers_;
    QListWidget* list_;
    std::optional<PrinterInfo> chosen_;
};

}  // namespace dovrel
