#pragma once

#include "features/reports/application/report_csv_export.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace dovrel {

class ProviderContainer;
class SnackBar;

// Asks for the file, then writes it off the window's thread behind a progress dialog that can
// cancel it; the snack bar says where it was saved, that it was cancelled, or why it failed.
// A cancelled save dialog says nothing.
void exportReport(ProviderContainer& container, QWidget* screen, SnackBar* snackBar,
                  const QString& suggestedFileName, const QStringList& headers,
                  ReportCsvExport::Batches batches);

}  // namespace dovrel
