#include "features/sync/application/sync_run_gate.h"

#include "support/await_task.h"

#include <QCoroTask>
#include <QList>

#include <gtest/gtest.h>

#include <memory>

namespace dovrel::test {
namespace {

// Written in place with braces: the form a compiler once destroyed twice.
QCoro::Task<int> confirmedOnceOpen(std::shared_ptr<SyncRunGate> gate) {
    co_await SyncRunGate::Waiter{gate};
    co_return gate->report.itemsConfirmed;
}

TEST(SyncRunGate, WaitersHearTheRunOnALaterTurnAndLetGoOfTheGateOnce) {
    auto gate = std::make_shared<SyncRunGate>();
    QCoro::Task<int> first = confirmedOnceOpen(gate);
    QCoro::Task<int> second = confirmedOnceOpen(gate);
    EXPECT_FALSE(first.isReady());
    // Each waiting caller holds the gate: its own argument and its waiter.
    EXPECT_EQ(gate.use_count(), 5);

    gate->report.itemsConfirmed = 4;
    gate->open();
    EXPECT_FALSE(first.isReady());  // never resumed inside open()
    EXPECT_EQ(awaitTask(std::move(first)), 4);
    EXPECT_EQ(awaitTask(std::move(second)), 4);

    // A caller that comes after the run ended does not wait at all.
    QCoro::Task<int> late = confirmedOnceOpen(gate);
    EXPECT_TRUE(late.isReady());
    EXPECT_EQ(awaitTask(std::move(late)), 4);
    EXPECT_EQ(gate.use_count(), 1);
}

}  // namespace
}  // namespace dovrel::test
