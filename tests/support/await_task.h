#pragma once

#include <QCoroTask>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>

namespace dovrel::test {

namespace detail {

template <typename T>
using Settled = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

template <typename T>
struct TaskOutcome {
    std::optional<Settled<T>> value;
    std::exception_ptr error;
    QEventLoop loop;
};

template <typename T>
QCoro::Task<> settle(QCoro::Task<T> task, std::shared_ptr<TaskOutcome<T>> outcome) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            outcome->value.emplace();
        } else {
            outcome->value.emplace(co_await std::move(task));
        }
    } catch (...) {
        outcome->error = std::current_exception();
    }
    outcome->loop.quit();
}

}  // namespace detail

// Runs the task in a nested event loop and gives its result, or rethrows what it threw.
// (QCoro::waitFor never returns when the task throws.) A task that has not finished within
// `limit` fails with std::runtime_error.
template <typename T>
T awaitTask(QCoro::Task<T> task, std::chrono::milliseconds limit = std::chrono::seconds(30)) {
    auto outcome = std::make_shared<detail::TaskOutcome<T>>();
    detail::settle(std::move(task), outcome);
    if (!outcome->value && !outcome->error) {
        QTimer::singleShot(limit, &outcome->loop, &QEventLoop::quit);
        outcome->loop.exec();
    }
    if (outcome->error) std::rethrow_exception(outcome->error);
    if (!outcome->value) throw std::runtime_error("the task did not finish in time");
    if constexpr (!std::is_void_v<T>) return std::move(*outcome->value);
}

}  // namespace dovrel::test
