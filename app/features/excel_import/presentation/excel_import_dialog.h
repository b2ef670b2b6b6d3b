#pragma once

#include "core/state/provider_watch.h"
#include "features/excel_import/application/excel_import_controller.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableView;
class QWidget;

namespace dovrel {

class ImportPreviewModel;
class ProviderContainer;

// Choose a workbook, check which column feeds which field, look at every row with its errors
// and import the valid ones. Shows the import state and calls its controller; reading and
// importing run on worker threads while a progress bar shows how far they are.
class ExcelImportDialog final : public QDialog {

public:
    explicit ExcelImportDialog(ProviderContainer& container, QWidget* parent = nullptr);

    // Modal; the number of products imported, 0 when the dialog was closed without importing.
    static int run(ProviderContainer& container, QWidget* parent);
    static QString importedNotice(int count);

    int importedCount() const { return imported_; }
    QPushButton* chooseButton() const { return choose_; }
    QPushButton* importButton() const { return import_; }
    QPushButton* closeButton() const { return close_; }
    QLabel* infoValue(int i) const { return infoValues_.value(i); }
    QLabel* errorBox() const { return error_; }
    QWidget* mappingPanel() const { return mapping_; }
    QLabel* mappingBadge() const { return badge_; }
    QLabel* missingBox() const { return missing_; }
    QComboBox* fieldBox(const QString& key) const;
    QStackedWidget* previewStack() const { return preview_; }
    QLabel* emptyMessage() const { return emptyMessage_; }
    QLabel* statPill(int i) const { return stats_.value(i); }
    QTableView* previewTable() const { return table_; }
    ImportPreviewModel* previewModel() const { return model_; }
    QProgressBar* progressBar() const { return progress_; }
    QLabel* progressText() const { return progressText_; }

    // Empties the import and closes; not while the import is being written: it ends by
    // itself, then the dialog closes.
    void reject() override;

private:
    QWidget* buildHeader();
    QWidget* buildInfo();
    QWidget* buildSteps();
    QWidget* buildMapping();
    QWidget* buildPreview();
    void refresh();
    void runImport();

    ProviderContainer& container_;
    ProviderWatch<ExcelImportController> import_state_;
    QPushButton* choose_ = nullptr;
    QPushButton* close_ = nullptr;
    QPushButton* import_ = nullptr;
    QList<QLabel*> infoValues_;
    QLabel* error_ = nullptr;
    QWidget* mapping_ = nullptr;
    QLabel* badge_ = nullptr;
    QLabel* missing_ = nullptr;
    QList<QComboBox*> fieldBoxes_;
    QStackedWidget* preview_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* progressText_ = nullptr;
    QLabel* emptyMessage_ = nullptr;
    QList<QLabel*> stats_;
    QTableView* table_ = nullptr;
    ImportPreviewModel* model_ = nullptr;
    QStringList shownHeaders_;
    int imported_ = 0;
};

}  // namespace dovrel
