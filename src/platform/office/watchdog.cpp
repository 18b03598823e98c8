/*
 * Waits on a thread of its own for an armed deadline and runs the callback once per arming if it
 * passes. The flags and the deadline are shared under one mutex; arming and destruction wake the
 * thread to look at them again.
 */
#include "platform/office/watchdog.h"

namespace office {

Watchdog::Watchdog(std::function<void()> onExpiry) : onExpiry_(std::move(onExpiry)), thread_([this] { run(); }) {}

Watchdog::~Watchdog() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void Watchdog::arm(int timeoutMs) {
    {
        std::lock_guard lock(mutex_);
        deadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        armed_ = true;
        expired_ = false;
    }
    wake_.notify_all();
}

void Watchdog::disarm() {
    std::lock_guard lock(mutex_);
    // No wake-up is needed: at the old deadline the thread finds armed_ false and goes back to
    // waiting.
    armed_ = false;
}

bool Watchdog::expired() const {
    std::lock_guard lock(mutex_);
    return expired_;
}

void Watchdog::run() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        if (!armed_) {
            wake_.wait(lock);
            continue;
        }
        if (wake_.wait_until(lock, deadline_) == std::cv_status::timeout && armed_ && !stop_ &&
            std::chrono::steady_clock::now() >= deadline_) {
            armed_ = false;
            expired_ = true;
            lock.unlock();
            // Called without the lock, so the callback may itself use expired() or disarm().
            onExpiry_();
            lock.lock();
        }
    }
}

} // namespace office
