#pragma once

#include "core/state/provider_watch.h"
#include "features/settings/application/available_printers_controller.h"
#include "features/settings/application/printer_settings_controller.h"
#include "features/settings/presentation/settings_section_frame.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace dovrel {

class PrinterPickerTile;
class ToggleSwitch;

// The main, kitchen and label printers, the paper size, the receipt texts, the printing
// switches and the test page. Everything but the receipt texts saves at once.
class PrintersSettingsSection final : public SettingsSectionFrame {
public:
    explicit PrintersSettingsSection(ProviderContainer& container, QWidget* parent = nullptr);

    PrinterPickerTile* mainTile() const { return main_; }
    PrinterPickerTile* kitchenTile() const { return kitchen_; }
    PrinterPickerTile* labelTile() const { return label_; }

    void save();
    void printTestPage();

private:
    void refresh();
    void store(PrinterSettings settings);

    ProviderContainer& container_;
    ProviderWatch<PrinterSettingsController> printers_;
    ProviderWatch<AvailablePrintersController> available_;
    QProgressBar* loading_ = nullptr;
    QLabel* failed_ = nullptr;
    QWidget* tiles_ = nullptr;
    PrinterPickerTile* main_ = nullptr;
    PrinterPickerTile* kitchen_ = nullptr;
    PrinterPickerTile* label_ = nullptr;
    QComboBox* paperSize_ = nullptr;
    QLineEdit* header_ = nullptr;
    QLineEdit* footer_ = nullptr;
    ToggleSwitch* autoPrint_ = nullptr;
    ToggleSwitch* kitchenPrint_ = nullptr;
};

}  // namespace dovrel
