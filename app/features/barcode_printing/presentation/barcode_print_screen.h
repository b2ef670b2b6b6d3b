/*
 * Declares the widget that ties the chosen products, the catalog and the label design to two list
 * views and a paged preview. The items to print are worked out from the selection and the catalog
 * at the time of each call to printItems(), so they follow changes to either. Catalog, category
 * and design state is reached through the three ProviderWatch members. A preview's outcome travels
 * as one PreviewResult through a QFutureWatcher, and previewPages() counts the images held on the
 * screen.
 */
#pragma once

#include "core/state/provider_watch.h"
#include "features/barcode_printing/application/barcode_label_service.h"
#include "features/barcode_printing/domain/barcode_print_selection.h"
#include "features/products/application/catalog_categories_controller.h"
#include "features/products/application/catalog_products_controller.h"
#include "features/settings/application/label_design_settings_controller.h"

#include <QFutureWatcher>
#include <QImage>
#include <QList>
#include <QWidget>

// Only pointers or references to these types appear here, so a declaration is enough. Code that
// calls through the getters must include the matching headers itself.
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QSlider;
class QStackedWidget;
class QTimer;
class QVBoxLayout;

namespace dovrel {

class BarcodeBasketDelegate;
class BarcodePickerDelegate;
class BarcodePickerModel;
class BarcodeSelectedModel;
class ProviderContainer;
class SnackBar;

// Choose products and their numbers of labels, adjust the label design (saved at once), look
// at the document as it will print and print it through the system's print dialog. The
// document is built and its preview drawn on a worker thread.
class BarcodePrintScreen final : public QWidget {
    Q_OBJECT

public:
    BarcodePrintScreen(ProviderContainer& container, const QStringList& initialIds,
                       QWidget* parent = nullptr);
    ~BarcodePrintScreen() override;

    // This is the live selection, not a snapshot: a held reference shows later changes and is
    // valid only as long as the screen.
    const BarcodePrintSelection& selection() const { return selection_; }
    QList<BarcodePrintItem> printItems() const { return selection_.printItems(catalog_); }
    QLineEdit* searchField() const { return search_; }
    QListView* pickerView() const { return picker_; }
    BarcodePickerModel* pickerModel() const { return pickerModel_; }
    BarcodePickerDelegate* pickerDelegate() const { return pickerDelegate_; }
    QListView* selectedView() const { return selected_; }
    BarcodeSelectedModel* selectedModel() const { return selectedModel_; }
    BarcodeBasketDelegate* selectedDelegate() const { return selectedDelegate_; }
    QPushButton* button(const char* name) const;
    QLabel* figure(const char* name) const;
    QLabel* modeLine() const { return modeLine_; }
    QComboBox* sizeBox() const { return sizeBox_; }
    QSlider* slider(const char* name) const;
    QStackedWidget* previewStack() const { return previewStack_; }
    // The preview's own print action.
    QPushButton* previewPrintButton() const { return previewPrint_; }
    // The name under which the preview's document is printed.
    static constexpr const char* previewJobName = "barcode-labels.pdf";
    int previewPages() const { return static_cast<int>(previewImages_.size()); }
    QWidget* previewPage() const;
    SnackBar* snackBar() const { return snackBar_; }

    void toggleProduct(const QString& productId, bool on);
    void setCopies(const QString& productId, int copies);
    void removeProduct(const QString& productId);
    void search(const QString& text);
    void selectVisible();
    void clear();
    void print();
    void changeDesign(const LabelDesignSettings& next);

Q_SIGNALS:
    // The signal carries no arguments, so a listener reads the state from the getters, such as
    // previewPages().
    void previewReady();
    void printFinished();

private:
    // Carries a preview across threads by value. It holds QImage because QPixmap belongs to the
    // GUI thread, while QImage may be painted on a worker.
    struct PreviewResult {
        QList<QImage> pages;
        int pageCount = 0;
        QString failure;
    };
    QWidget* buildHeader();
    QWidget* buildPicker();
    QWidget* buildSelected();
    QWidget* buildDesigner();
    QWidget* buildPreview();
    // Builds the document and hands it to the print dialog under `jobName`, unless the screen
    // has gone by then.
    void printDocument(const QString& jobName);
    void refresh();
    void refreshDesign();
    void schedulePreview();
    void startPreview();
    void showPreview(const PreviewResult& result);
    LabelDocumentInput documentInput() const;
    QString languageCode() const;

    // A reference member cannot be rebound, so the container has to outlive the screen.
    ProviderContainer& container_;
    BarcodePrintSelection selection_;
    BarcodeLabelService service_;
    QList<Product> catalog_;
    // Members are built in the order declared and destroyed in reverse. The selection, service and
    // catalog above therefore exist before these watches do and are still there when the watches
    // go.
    ProviderWatch<CatalogProductsController> products_;
    ProviderWatch<CatalogCategoriesController> categories_;
    ProviderWatch<LabelDesignSettingsController> design_;

    // The pointers start as null, and the getters hand them out unchecked, so a getter gives null
    // until its widget or model has been set.
    QLabel* modeLine_ = nullptr;
    QLineEdit* search_ = nullptr;
    QListView* picker_ = nullptr;
    QLabel* noMatch_ = nullptr;
    BarcodePickerModel* pickerModel_ = nullptr;
    BarcodePickerDelegate* pickerDelegate_ = nullptr;
    QListView* selected_ = nullptr;
    QLabel* selectedCount_ = nullptr;
    QLabel* noneSelected_ = nullptr;
    BarcodeSelectedModel* selectedModel_ = nullptr;
    BarcodeBasketDelegate* selectedDelegate_ = nullptr;
    QButtonGroup* modeGroup_ = nullptr;
    QComboBox* sizeBox_ = nullptr;
    QStackedWidget* previewStack_ = nullptr;
    QLabel* previewFailure_ = nullptr;
    QPushButton* previewPrint_ = nullptr;
    QVBoxLayout* pagesLayout_ = nullptr;
    QList<QImage> previewImages_;
    QTimer* previewTimer_ = nullptr;
    int previewGeneration_ = 0;
    // Destroying a watcher neither cancels its future nor waits for it, so work still running when
    // the screen goes must not depend on the screen's members.
    QFutureWatcher<PreviewResult> previewWatcher_;
    SnackBar* snackBar_ = nullptr;
    bool refreshingDesign_ = false;
};

}  // namespace dovrel
