#pragma once

#include "platform/db/databaseerror.h"

namespace db {

// The errors a write gets when another transaction changed or locked the same row and then
// committed: "update conflicts with concurrent update", a deadlock, a lock conflict. The same
// statement run again in a fresh transaction goes through.
bool isConcurrencyConflict(const DatabaseError& error);

// How many times a conflicting write is tried in all.
constexpr int ConflictAttempts = 20;

namespace detail {
// A short random pause, longer with each attempt, so that the writers that collided do not
// collide again at once.
void pauseBeforeRetry(int attempt);
} // namespace detail

// Runs work again while it fails with a concurrency conflict, up to ConflictAttempts times in all
// with a short random pause in between; the last conflict, like every other error, passes on.
// work must start and end a transaction of its own, so that each try is fresh. Only for a write
// of one statement: a save of several, with the caller's code between its statements, is never
// repeated behind the caller's back.
template <class Work>
decltype(auto) retryOnConflict(Work&& work)
{
    for (int attempt = 1;; ++attempt) {
        try {
            return work();
        } catch (const DatabaseError& error) {
            if (attempt >= ConflictAttempts || !isConcurrencyConflict(error))
                throw;
        }
        detail::pauseBeforeRetry(attempt);
    }
}

} // namespace db
