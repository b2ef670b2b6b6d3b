#pragma once

#include "core/services/report_csv_export.h"
#include "features/printing/domain/a4_report_content.h"
#include "features/shortages/domain/shortage_entry.h"
#include "features/shortages/domain/shortage_report_summary.h"

#include <QList>
#include <QString>

#include <functional>

namespace dovrel {

class ProviderContainer;

// What became of an output, and the notice that says it (none when there is nothing to say).
struct ShortageOutputResult {
    bool done = false;
    QString notice;
};

// The report and one-entry documents, the report's CSV rows and the WhatsApp messages to a
// supplier. The report outputs take the current report: its period and filters at the call.
// A closed print dialog ends quietly; a print that failed says so.
class ShortageOutputs {
public:
    explicit ShortageOutputs(ProviderContainer& container) : container_(container) {}

    ShortageOutputResult printReport();
    ShortageOutputResult printEntry(const ShortageEntry& entry);
    ShortageOutputResult shareEntry(const ShortageEntry& entry);
    // To the supplier chosen in the filters.
    ShortageOutputResult shareReport();

    // The report's entries in its order, a batch per call; an empty batch ends them.
    using EntryBatches = std::function<QList<ShortageEntry>()>;
    static constexpr int reportBatchSize = 500;

    // The entries' table is read from `entries` while the document is drawn.
    static A4ReportContent reportDocument(const ShortageReportSummary& summary,
                                          EntryBatches entries);
    // The branch's name, or "-" when it has none.
    static A4ReportContent entryDocument(const ShortageEntry& entry, const QString& branchName);

    // The entries of the current report, read from the store a page at a time; a page that
    // cannot be read throws, so a document never ends early.
    EntryBatches reportEntries() const;
    // The report's CSV rows a page at a time through the connection given (an export's worker):
    // the report and the branch names of this moment. A page that cannot be read throws.
    ReportCsvExport::Batches csvBatches() const;
    // The name of the branch with that id; empty when the list has none.
    QString branchName(const QString& branchId) const;

private:
    ShortageOutputResult print(const A4ReportContent& content);
    ShortageOutputResult openChat(const std::optional<QString>& supplierId, const QString& message,
                                  const QString& noNumberNotice);

    ProviderContainer& container_;
};

}  // namespace dovrel
