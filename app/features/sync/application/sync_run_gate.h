#pragma once

#include "features/sync/application/sync_run_report.h"

#include <coroutine>
#include <memory>
#include <vector>

namespace dovrel {

// Held by the sync run in progress. Callers that arrive meanwhile wait on it instead of
// starting a second run, and then read the run's report from it. The awaiter is named before it
// is awaited: GCC 12 destroys a brace-initialised temporary inside co_await twice.
//
//   SyncRunGate::Waiter waiter{gate};
//   co_await waiter;
class SyncRunGate {
public:
    struct Waiter {
        std::shared_ptr<SyncRunGate> gate;

        bool await_ready() const noexcept { return gate->open_; }
        void await_suspend(std::coroutine_handle<> waiting) { gate->waiting_.push_back(waiting); }
        void await_resume() const noexcept {}
    };

    // Resumes every waiter on a later turn of the event loop, never inside the caller.
    void open();

    SyncRunReport report;  // of the run that held the gate, once it is open

private:
    bool open_ = false;
    std::vector<std::coroutine_handle<>> waiting_;
};

}  // namespace dovrel
