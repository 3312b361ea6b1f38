/*
 * Runs a command and turns whatever it throws into a number and text, shown in a message box and,
 * unless the user interface already writes there, on standard error. Guarded catches,
 * ReportFailure delivers, and ReasonOf and ReasonText word the reason.
 */
#include "platform/Guard.h"

#include "platform/Ui.h"
#include "util/AppError.h"
#include "util/Application.h"

#include <cstdio>
#include <new>

namespace platform {

FailureReason ReasonOf(std::exception_ptr failure)
{
    // Rethrowing lets the catch clauses sort the type; bad_alloc must precede its base
    // std::exception. A null pointer falls through to Internal without text.
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const AppError& e) {
        // An AppError made without a text says only its number.
        const std::string bare = "error " + std::to_string(e.number());
        // "error 53" becomes empty, so ReasonText gives "Error 53." and not "Error 53: error 53".
        return {e.number(), e.what() == bare ? std::string() : std::string(e.what())};
    } catch (const std::bad_alloc& e) {
        return {err::OutOfMemory, e.what()};
    } catch (const std::exception& e) {
        return {err::Internal, e.what()};
    } catch (...) {
    }
    return {err::Internal, {}};
}

std::string ReasonText(const FailureReason& reason)
{
    const std::string number = "Error " + std::to_string(reason.number);
    return reason.text.empty() ? number + "." : number + ": " + reason.text;
}

void ReportFailure(std::exception_ptr failure)
{
    // Guarded calls this from its own handler, so an exception leaving here would escape Guarded
    // too.
    try {
        const std::string reason = ReasonText(ReasonOf(failure));
        ui().setPointer(Pointer::Default);
        // A service that writes its messages there already says it once.
        if (!ui().writesStandardError()) {
            std::fprintf(stderr, "%s: Error occured. %s\n", Application().title.c_str(), reason.c_str());
            std::fflush(stderr);
        }
        MessageRequest request;
        request.text = "Error occured.";
        request.title = Application().title;
        request.informativeText = reason;
        ui().messageBox(request);
    } catch (...) {
    }
}

}

bool Guarded(const std::function<void()>& command)
{
    try {
        command();
        return true;
    } catch (...) {
        platform::ReportFailure(std::current_exception());
        return false;
    }
}
