#pragma once

#include <exception>
#include <functional>
#include <utility>

// The application's error handler: an exception that escapes a handler is shown with its
// message (error icon, OK, the application title as caption) and the program goes on.
namespace ui {

// Shows the error's message, what() read as UTF-8; nothing for an error already reported.
void reportException(const std::exception& error);

// The same for an exception that is no std::exception.
void reportUnknownException();

// Runs fn and reports whatever escapes it. Returns false when fn threw.
template <class Fn>
bool guarded(Fn&& fn)
{
    try {
        std::invoke(std::forward<Fn>(fn));
        return true;
    } catch (const std::exception& error) {
        reportException(error);
    } catch (...) {
        reportUnknownException();
    }
    return false;
}

// Wraps a handler for QObject::connect so its exceptions end in the error handler instead of
// unwinding through Qt, which is built without exception support:
//     connect(SaveBtn, &QPushButton::clicked, this, ui::guard([this] { SaveBtnClick(); }));
template <class Fn>
auto guard(Fn fn)
{
    return [fn = std::move(fn)](auto&&... args) {
        guarded([&] { std::invoke(fn, std::forward<decltype(args)>(args)...); });
    };
}

} // namespace ui
