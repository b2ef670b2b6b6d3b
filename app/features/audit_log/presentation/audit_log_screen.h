/*
 * Declares a widget fed by three watched controllers: one for the whole trail, one for the filters
 * and one for the filtered entries. Each has a show function that takes its data, while
 * changeFilters() takes the edits that go the other way. The header, list and filter widgets are
 * kept as plain pointers between these calls.
 */
#pragma once

#include "core/state/provider_watch.h"
#include "features/audit_log/application/audit_log_controller.h"
#include "features/audit_log/application/audit_log_filters_controller.h"
#include "features/audit_log/application/filtered_audit_log_controller.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QStackedWidget;

namespace dovrel {

class AuditLogListModel;
class MiniSummaryCard;

// The store's audit trail, read-only: two counts, four filters and the entries as cards; a
// click on a card shows the entry in full.
class AuditLogScreen final : public QWidget {
public:
    explicit AuditLogScreen(ProviderContainer& container, QWidget* parent = nullptr);

private:
    QWidget* buildHeader();
    QWidget* buildList();
    void showTrail(const AuditLogController& trail);
    void showFilters(const AuditLogFiltersState& filters);
    void showEntries(const FilteredAuditLogController& filtered);
    void changeFilters(const AuditLogFiltersState::Changes& changes);
    void showEntryDetails(int row);

    ProviderContainer& container_;
    // Has no default, unlike the pointers below, so the constructor has to set it.
    AuditLogListModel* model_;
    MiniSummaryCard* total_ = nullptr;
    MiniSummaryCard* lastDay_ = nullptr;
    QLineEdit* search_ = nullptr;
    QComboBox* actor_ = nullptr;
    QComboBox* module_ = nullptr;
    QComboBox* action_ = nullptr;
    QListView* list_ = nullptr;
    QLabel* empty_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    // Members go in reverse order, so the watches declared last end first.
    ProviderWatch<AuditLogController> trail_;
    ProviderWatch<AuditLogFiltersController> filters_;
    ProviderWatch<FilteredAuditLogController> filtered_;
};

}  // namespace dovrel
