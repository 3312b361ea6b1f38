#pragma once
// Event handlers run their work through Guarded: an error ends the command
// with the one general message instead of reaching the event loop. The
// message keeps the error's reason: its number and text are shown under it
// and written to the standard error stream.
#include <exception>
#include <functional>
#include <string>

namespace platform {

// What a failure says about itself.
struct FailureReason {
    int number = 0;
    std::string text;
};

// The reason of an exception: an AppError's number and message, a C++
// exception's text (number 7 when memory ran out, else 51).
FailureReason ReasonOf(std::exception_ptr failure);

// "Error 53: not a sine file", or "Error 53." when the error gave no text.
std::string ReasonText(const FailureReason& reason);

// The one report of a failure: "Error occured." with the reason as the
// message box's informative text, and the same on the standard error stream.
// Never raises.
void ReportFailure(std::exception_ptr failure);

}

// True when the command ran to its end.
bool Guarded(const std::function<void()>& command);
