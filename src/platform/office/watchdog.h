#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace office {

// Runs onExpiry when an armed call is not disarmed in time. The office's calls block the
// calling thread, so only another thread can end a hung office.
class Watchdog {
public:
    explicit Watchdog(std::function<void()> onExpiry);
    ~Watchdog();

    void arm(int timeoutMs);
    void disarm();
    // Whether onExpiry ran since the last arm.
    bool expired() const;

private:
    void run();

    std::function<void()> onExpiry_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::chrono::steady_clock::time_point deadline_{};
    bool armed_ = false;
    bool expired_ = false;
    bool stop_ = false;
    std::thread thread_;
};

// Arms the watchdog for the lifetime of one call.
class ArmedCall {
public:
    ArmedCall(Watchdog& dog, int timeoutMs) : dog_(dog) { dog_.arm(timeoutMs); }
    ~ArmedCall() { dog_.disarm(); }

private:
    Watchdog& dog_;
};

} // namespace office
