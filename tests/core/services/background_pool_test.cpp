/*
 * Checks on which thread releaseInBackground() lets a shared value die. FreedOn records the thread
 * its destructor runs on, and the test compares that with its own thread, once as sole owner and
 * once with a second owner.
 */
#include "core/services/background_pool.h"

#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace dovrel {
namespace {

// Says on which thread it was freed.
struct FreedOn {
    explicit FreedOn(std::atomic<QThread*>& where) : where_(where) {}
    ~FreedOn() { where_ = QThread::currentThread(); }
    std::atomic<QThread*>& where_;
};

TEST(BackgroundPool, AValueLetGoIsFreedOnThePoolUnlessOthersStillHoldIt) {
    for (const bool alsoHeldHere : {false, true}) {
        SCOPED_TRACE(alsoHeldHere ? "also held here" : "the last copy");
        std::atomic<QThread*> freedOn{nullptr};
        auto value = std::make_shared<FreedOn>(freedOn);
        // A weak pointer observes the value without keeping it alive, so it cannot distort the
        // result.
        const std::weak_ptr<FreedOn> watch = value;
        std::shared_ptr<FreedOn> kept = alsoHeldHere ? value : nullptr;

        releaseInBackground(std::move(value));
        // The pool must be idle before freedOn is read, or the release might still be pending.
        ASSERT_TRUE(backgroundPool()->waitForDone(10000));

        if (alsoHeldHere) {
            EXPECT_FALSE(watch.expired()) << "what this thread shares stays";
            EXPECT_EQ(freedOn.load(), nullptr);
            // This drops the last owner, so the destructor runs at once on this thread.
            kept.reset();
            EXPECT_EQ(freedOn.load(), QThread::currentThread());
        } else {
            EXPECT_TRUE(watch.expired());
            ASSERT_NE(freedOn.load(), nullptr);
            EXPECT_NE(freedOn.load(), QThread::currentThread());
        }
    }
}

}  // namespace
}  // namespace dovrel
