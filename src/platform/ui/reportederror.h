#pragma once

#include <stdexcept>
#include <string>

// Errors the user has already been told about: the application's error handler shows nothing
// for them, so a message is never shown twice.
namespace ui {

// The mark itself. Mixed into any exception type; found with isReported().
class AlreadyReported {
public:
    virtual ~AlreadyReported() = default;
};

// An exception of type E marked as reported; it is still caught as E and keeps its message, so
// callers up the stack can add their own text to it.
template <class E>
class Reported : public E, public AlreadyReported {
public:
    explicit Reported(const E& error) : E(error) {}
};

// Ends the current action silently once its message has been shown (the toolkit's silent abort).
class ReportedError : public std::runtime_error, public AlreadyReported {
public:
    explicit ReportedError(const std::string& what = "reported") : std::runtime_error(what) {}
};

// Rethrows the error marked as reported. Pass it as its most derived type: a copy of E is thrown.
template <class E>
[[noreturn]] void throwReported(const E& error)
{
    throw Reported<E>(error);
}

inline bool isReported(const std::exception& error)
{
    return dynamic_cast<const AlreadyReported*>(&error) != nullptr;
}

} // namespace ui
