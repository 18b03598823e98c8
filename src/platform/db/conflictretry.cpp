/*
 * Tells the engine errors that rerunning a write can cure from the rest, and sleeps the random
 * pause retryOnConflict takes between tries.
 */
#include "platform/db/conflictretry.h"

#include <algorithm>
#include <chrono>
#include <ibase.h>
#include <random>
#include <thread>

namespace db {

bool isConcurrencyConflict(const DatabaseError& error)
{
    return error.hasCode(isc_update_conflict) || error.hasCode(isc_deadlock) || error.hasCode(isc_lock_conflict);
}

namespace detail {

void pauseBeforeRetry(int attempt)
{
    // Each thread seeds a generator of its own, so no lock is needed and colliding writers draw
    // different pauses.
    thread_local std::minstd_rand random{std::random_device{}()};
    // Up to 10, 20, 40 ms, then up to 50 ms.
    std::uniform_int_distribution<int> milliseconds(1, std::min(50, 5 << std::min(attempt, 7)));
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds(random)));
}

} // namespace detail

} // namespace db
