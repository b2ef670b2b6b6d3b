#pragma once

#include "core/network/api_exception.h"
#include "support/await_task.h"

#include <gtest/gtest.h>

#include <utility>

namespace dovrel::test {

// Runs the task to its end and gives the ApiException it threw; a test failure when none.
template <typename T>
ApiException apiErrorOf(QCoro::Task<T> task) {
    try {
        awaitTask(std::move(task));
    } catch (const ApiException& e) {
        return e;
    }
    ADD_FAILURE() << "the call did not fail with an ApiException";
    return ApiException(QString());
}

}  // namespace dovrel::test
