#include "builder/site/OrderedWork.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace brevora {

namespace {

// What the workers and the calling thread share.
class Schedule {
public:
    Schedule(int count, int ahead) : done_(static_cast<std::size_t>(count), false), ahead_(std::max(1, ahead)) {}

    // The next item to compose, or -1 when there is none or the run has ended. Waits while
    // the worker would run too far ahead of the hand-over.
    int claim()
    {
        std::unique_lock lock(mutex_);
        room_.wait(lock, [&] { return stopped_ || next_ >= count() || next_ < handedOver_ + ahead_; });
        if (stopped_ || next_ >= count())
            return -1;
        return next_++;
    }

    void finished(int item, std::exception_ptr error)
    {
        {
            std::lock_guard lock(mutex_);
            done_[static_cast<std::size_t>(item)] = true;
            if (error && !error_)
                error_ = error;
        }
        ready_.notify_all();
    }

    // Waits until the item is composed, running `idle` now and then. False when a worker
    // failed; the failure is then in error().
    bool waitFor(int item, const std::function<void()>& idle)
    {
        std::unique_lock lock(mutex_);
        while (!done_[static_cast<std::size_t>(item)] && !error_) {
            if (!idle) {
                ready_.wait(lock);
                continue;
            }
            ready_.wait_for(lock, std::chrono::milliseconds(50));
            lock.unlock();
            idle();
            lock.lock();
        }
        return !error_;
    }

    void handedOver(int item)
    {
        {
            std::lock_guard lock(mutex_);
            handedOver_ = item + 1;
        }
        room_.notify_all();
    }

    void stop()
    {
        {
            std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        room_.notify_all();
    }

    std::exception_ptr error()
    {
        std::lock_guard lock(mutex_);
        return error_;
    }

private:
    int count() const { return static_cast<int>(done_.size()); }

    std::mutex mutex_;
    std::condition_variable room_;  // a worker may claim again
    std::condition_variable ready_; // an item was composed
    std::vector<bool> done_;
    int ahead_;
    int next_ = 0;
    int handedOver_ = 0;
    bool stopped_ = false;
    std::exception_ptr error_;
};

} // namespace

void runInOrder(const OrderedWork& work)
{
    const int workers = std::min(work.workers, work.count);
    if (workers <= 1) {
        for (int item = 0; item < work.count; ++item) {
            work.compose(item, 0);
            if (!work.handOver(item))
                return;
        }
        return;
    }

    Schedule schedule(work.count, work.ahead);
    std::vector<std::jthread> threads;
    threads.reserve(static_cast<std::size_t>(workers));
    for (int w = 0; w < workers; ++w)
        threads.emplace_back([&schedule, &work, w] {
            for (int item = schedule.claim(); item >= 0; item = schedule.claim()) {
                std::exception_ptr error;
                try {
                    work.compose(item, w);
                } catch (...) {
                    error = std::current_exception();
                    schedule.stop();
                }
                schedule.finished(item, error);
            }
        });

    // The workers are joined before anything leaves this function, also on an exception.
    auto finish = [&] {
        schedule.stop();
        threads.clear();
    };
    try {
        for (int item = 0; item < work.count; ++item) {
            if (!schedule.waitFor(item, work.whileWaiting))
                break;
            if (!work.handOver(item))
                break;
            schedule.handedOver(item);
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
    if (std::exception_ptr error = schedule.error())
        std::rethrow_exception(error);
}

} // namespace brevora
