// The app library as the program loads it from its data folder, and a watch that ends the
// program once the counter has settled, saying when: the start-up benchmark runs the real
// program with this library in place of the app's own.

#include "app_entry.h"

#include "core/state/provider_container.h"
#include "features/pos/application/pos_providers.h"
#include "features/pos/presentation/pos_product_delegate.h"
#include "features/pos/presentation/pos_screen.h"
#include "features/sync/application/sync_providers.h"
#include "shell/app_main.h"
#include "shell/dovrel_pos_app.h"

#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <ctime>

#define DOVREL_EXPORT extern "C" __attribute__((visibility("default")))

namespace dovrel {
namespace {

// The peak resident memory of the process (VmHWM), in kB.
long peakResidentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// The processor time the process has used since it started (user and system), in ms.
double processorMillis() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_usec) / 1000;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

long long monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

// "<monotonic ns> <VmHWM kB> <processor ms>" of this moment, after the word.
void report(const char* word) {
    std::fprintf(stdout, "%s %lld %ld %.3f\n", word, monotonicNs(), peakResidentKb(),
                 processorMillis());
    std::fflush(stdout);
}

// Watches the root widget until the counter is on screen, its grid has been painted and no tile
// waits for its picture; then prints "SETTLED <monotonic ns> <VmHWM kB> <processor ms>". With
// DOVREL_BENCH_WHOLE_ROWS, goes on until the counter's list holds that many products (a big
// catalog is read whole after the counter settled) and prints the same after "WHOLE". With
// DOVREL_BENCH_UNTIL_SYNCED, goes on until the first sync has ended and prints "SYNCED" (or
// "SYNCFAILED") with the moment, the longest the window's thread went without turning its
// event loop since the window first showed, in ms, and the moment that stretch ended. Then ends
// the program.
class SettledWatch final : public QObject {
public:
    explicit SettledWatch(QWidget* root)
        : QObject(root),
          root_(root),
          wholeRows_(qEnvironmentVariableIntValue("DOVREL_BENCH_WHOLE_ROWS")),
          untilSynced_(qEnvironmentVariableIsSet("DOVREL_BENCH_UNTIL_SYNCED")) {
        ticks_.setTimerType(Qt::PreciseTimer);
        ticks_.setInterval(1);
        connect(&ticks_, &QTimer::timeout, this, [this] { look(); });
        ticks_.start();
        waited_.start();
        root->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == root_) {
            // Stretches count from the window's first showing, whatever comes before its first
            // tick.
            if (event->type() == QEvent::Show && lastTickNs_ < 0) {
                lastTickNs_ = waited_.nsecsElapsed();
            }
        } else if (event->type() == QEvent::Paint) {
            gridPainted_ = true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The longest gap between two ticks since the window first showed: the window's thread did
    // something else all that time. The start-up's own work before it is measured by the
    // start-up benchmarks.
    void measureStretch() {
        const qint64 now = waited_.nsecsElapsed();
        if (lastTickNs_ < 0) return;
        if (now - lastTickNs_ > longestNs_) {
            longestNs_ = now - lastTickNs_;
            longestEndedNs_ = monotonicNs();
        }
        lastTickNs_ = now;
    }

    // Watched from the start: a quick sync may end before the counter settled.
    const SyncController* watchSync() {
        auto* app = dynamic_cast<DovrelPosApp*>(root_);
        if (app == nullptr || !app->container().exists(syncProvider)) return nullptr;
        const SyncController& sync = app->container().read(syncProvider);
        // A store synced before starts with the time of that sync.
        if (!restoredSyncAt_) restoredSyncAt_ = sync.state().lastSyncAt;
        if (sync.isRunning()) sawRunning_ = true;
        return &sync;
    }

    // Once the first sync ran and ended: its outcome, the moment and the longest stretch.
    void lookAtSync() {
        const SyncController* watched = watchSync();
        if (watched == nullptr || watched->isRunning()) return;
        const SyncController& sync = *watched;
        const bool synced = sync.state().status == SyncRuntimeStatus::ready &&
                            sync.state().lastSyncAt.has_value() &&
                            (sawRunning_ || sync.state().lastSyncAt != *restoredSyncAt_);
        const bool failed = sawRunning_ && sync.state().status == SyncRuntimeStatus::failed;
        if (!synced && !failed) return;
        std::fprintf(stdout, "%s %lld %.3f %lld %s\n", synced ? "SYNCED" : "SYNCFAILED",
                     monotonicNs(), static_cast<double>(longestNs_) / 1e6, longestEndedNs_,
                     qPrintable(sync.state().lastError.value_or(QString()).simplified()));
        std::fflush(stdout);
        std::_Exit(0);
    }

    void look() {
        measureStretch();
        if (untilSynced_) watchSync();
        if (waited_.elapsed() > kGiveUpMs) {
            // Never settled: say where the program stands instead.
            const auto* app = dynamic_cast<DovrelPosApp*>(root_);
            const QWidget* page = app ? app->currentPage() : nullptr;
            const SyncController* sync = untilSynced_ ? watchSync() : nullptr;
            std::fprintf(stdout, "UNSETTLED %s counter %d painted %d sync %d running %d seen %d\n",
                         page ? qPrintable(page->objectName()) : "no page",
                         screen_ && screen_->counter()->isVisible(), gridPainted_,
                         sync != nullptr, sync != nullptr && sync->isRunning(), sawRunning_);
            std::fflush(stdout);
            std::_Exit(1);
        }
        if (whole_) {
            lookAtSync();
            return;
        }
        if (settled_) {
            auto* app = dynamic_cast<DovrelPosApp*>(root_);
            if (app == nullptr ||
                app->container().read(filteredPosProductsProvider).state().size() < wholeRows_) {
                return;
            }
            report("WHOLE");
            if (!untilSynced_) std::_Exit(0);
            whole_ = true;
            return;
        }
        if (!screen_) {
            for (QWidget* w : root_->findChildren<QWidget*>(QStringLiteral("posScreen"))) {
                if ((screen_ = dynamic_cast<PosScreen*>(w))) break;
            }
        }
        PosScreen* screen = screen_.data();
        if (screen == nullptr) return;
        QListView* grid = screen->grid();
        if (watchedGrid_ != grid) {
            watchedGrid_ = grid;
            gridPainted_ = false;
            grid->viewport()->installEventFilter(this);
            // It may have been painted before it was watched.
            grid->viewport()->update();
            return;
        }
        if (!screen->isVisible() || !screen->counter()->isVisible()) return;
        const auto* tiles = dynamic_cast<PosProductDelegate*>(grid->itemDelegate());
        // An empty catalog shows no grid, and nothing paints it.
        const bool painted = gridPainted_ || !grid->isVisible();
        if (!painted || (tiles && tiles->hasWaitingTiles())) return;
        report("SETTLED");
        settled_ = true;
        if (wholeRows_ > 0) return;
        if (!untilSynced_) std::_Exit(0);
        whole_ = true;
    }

    static constexpr qint64 kGiveUpMs = 20000;

    QWidget* root_;
    const int wholeRows_;
    const bool untilSynced_;
    bool settled_ = false;
    bool whole_ = false;
    std::optional<std::optional<TimePoint>> restoredSyncAt_;
    bool sawRunning_ = false;
    qint64 lastTickNs_ = -1;
    qint64 longestNs_ = 0;
    long long longestEndedNs_ = 0;  // when the longest stretch ended, on the monotonic clock
    QTimer ticks_;
    QElapsedTimer waited_;
    QPointer<PosScreen> screen_;
    QPointer<QListView> watchedGrid_;
    bool gridPainted_ = false;
};

}  // namespace
}  // namespace dovrel

DOVREL_EXPORT int dovrel_app_main(const DovrelAppStart* start, DovrelAppResult* result) {
    if (start == nullptr || result == nullptr || start->abiVersion != DOVREL_APP_ENTRY_ABI) {
        return 2;
    }
    result->rootWidget = nullptr;
    result->error[0] = '\0';
    QStringList arguments;
    for (int i = 0; i < start->argumentCount; ++i) {
        arguments << QString::fromUtf8(start->arguments[i]);
    }
    const dovrel::AppMainResult outcome = dovrel::appMain(arguments);
    if (outcome.rootWidget == nullptr) {
        const QByteArray reason = outcome.error.toUtf8();
        std::strncpy(result->error, reason.constData(), sizeof(result->error) - 1);
        result->error[sizeof(result->error) - 1] = '\0';
        return 1;
    }
    new dovrel::SettledWatch(outcome.rootWidget);
    result->rootWidget = outcome.rootWidget;
    return 0;
}

DOVREL_EXPORT void* dovrel_app_plugin_registrar(const char* pluginName) {
    return dovrel::pluginRegistrar(pluginName == nullptr ? QString()
                                                         : QString::fromUtf8(pluginName));
}
