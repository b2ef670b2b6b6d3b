#pragma once

#include "core/platform/printing_error.h"
#include "core/platform/printing_service.h"

#include <QList>
#include <QMutex>
#include <QMutexLocker>

#include <atomic>
#include <optional>

namespace dovrel::test {

// A scripted printing service that records what it was asked to print. The printer list may
// be read from a worker thread; script it before handing the service out.
class FakePrintingService final : public PrintingService {
public:
    struct Job {
        QString printerName;
        QByteArray pdf;
        QString jobName;
        PrintPageFormat format;
    };

    bool canList = true;
    bool canListThrows = false;                // the service cannot say whether it can list
    std::optional<std::string> listingFailure;  // listPrinters throws this
    QList<PrinterInfo> printers;
    bool acceptJobs = true;
    bool dialogPrints = true;                  // false: the dialog is closed
    std::optional<std::string> dialogFailure;  // the dialog's print throws this

    bool canListPrinters() const override {
        if (canListThrows) throw PrintingError("printing service unavailable");
        return canList;
    }
    QList<PrinterInfo> listPrinters() override {
        ++listCalls;
        if (listingFailure) throw PrintingError(*listingFailure);
        return printers;
    }
    bool printPdf(const QString& printerName, const QByteArray& pdf, const QString& jobName,
                  const PrintPageFormat& format) override {
        bool listed = false;
        for (const PrinterInfo& p : printers) listed = listed || p.name == printerName;
        if (!acceptJobs || !listed) return false;
        QMutexLocker lock(&mutex_);
        jobs_.append({printerName, pdf, jobName, format});
        return true;
    }
    bool printWithDialog(const QByteArray& pdf, const QString& jobName) override {
        if (dialogFailure) throw PrintingError(*dialogFailure);
        QMutexLocker lock(&mutex_);
        dialogJobs_.append({QString(), pdf, jobName, {}});
        return dialogPrints;
    }
    bool preview(const QByteArray& pdf, const QString& title) override {
        QMutexLocker lock(&mutex_);
        previews_.append({QString(), pdf, title, {}});
        return true;
    }

    QList<Job> jobs() const {
        QMutexLocker lock(&mutex_);
        return jobs_;
    }
    QList<Job> dialogJobs() const {
        QMutexLocker lock(&mutex_);
        return dialogJobs_;
    }
    QList<Job> previews() const {
        QMutexLocker lock(&mutex_);
        return previews_;
    }

    std::atomic<int> listCalls = 0;

private:
    mutable QMutex mutex_;
    QList<Job> jobs_;
    QList<Job> dialogJobs_;
    QList<Job> previews_;
};

}  // namespace dovrel::test
