#pragma once

#include "features/sync/application/sync_run_report.h"

#include <coroutine>
#include <memory>
#include <utility>
#include <vector>

namespace dovrel {

// Held by the sync run in progress. Callers that arrive meanwhile wait on it instead of
// starting a second run, and then read the run's report from it:
//
//   co_await SyncRunGate::Waiter(gate);
class SyncRunGate {
public:
    // Not an aggregate on purpose: GCC 12 destroys an aggregate temporary inside co_await twice,
    // which let go of the gate once too often and freed it under the run still holding it.
    class Waiter {
    public:
        explicit Waiter(std::shared_ptr<SyncRunGate> gate) : gate_(std::move(gate)) {}

        bool await_ready() const noexcept { return gate_->open_; }
        void await_suspend(std::coroutine_handle<> waiting) {
            gate_->waiting_.push_back(waiting);
        }
        void await_resume() const noexcept {}

    private:
        std::shared_ptr<SyncRunGate> gate_;
    };

    // Resumes every waiter on a later turn of the event loop, never inside the caller.
    void open();

    SyncRunReport report;  // of the run that held the gate, once it is open

private:
    bool open_ = false;
    std::vector<std::coroutine_handle<>> waiting_;
};

}  // namespace dovrel
