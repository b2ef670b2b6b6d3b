#pragma once

#include <coroutine>
#include <memory>
#include <vector>

namespace dovrel {

// Held by the sync run in progress. Callers that arrive meanwhile wait on it instead of
// starting a second run: `co_await SyncRunGate::Waiter{gate}`.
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

private:
    bool open_ = false;
    std::vector<std::coroutine_handle<>> waiting_;
};

}  // namespace dovrel
