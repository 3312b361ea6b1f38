/*
 * Runs commands through Guarded and checks both outcomes: true and silence for one that returns,
 * false for one that throws, with the reason in a message box and again on standard error. Each
 * case gets a new ScriptedUi, so the messages it holds come from that case alone.
 */
#include "platform/Guard.h"

#include "FreshProgram.h"
#include "ScriptedUi.h"
#include "util/AppError.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace {

// Every failure of a guarded command ends in "Error occured.", with its own
// number and text under it and on the standard error stream.
TEST(Guarded, AFailureKeepsItsReasonInTheBoxAndOnStandardError)
{
    FreshProgram program("guardtest");
    struct Case {
        const char* what;
        std::function<void()> command;
        const char* reason;
    };
    // The reason is "Error N: text", or "Error N." when there is no text. Exceptions without a
    // number of their own get 51, except bad_alloc, which gets 7.
    const std::vector<Case> cases = {
        {"an AppError", [] { throw AppError(err::TypeMismatch, "not a sine file"); }, "Error 13: not a sine file"},
        {"an AppError without text", [] { throw AppError(err::FileNotFound); }, "Error 53."},
        {"a C++ exception", [] { throw std::out_of_range("vector index 7"); }, "Error 51: vector index 7"},
        {"memory ran out", [] { throw std::bad_alloc(); }, "Error 7: std::bad_alloc"},
        {"something else", [] { throw 42; }, "Error 51."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedUi ui;
        // Set to something other than Default, so that the last check shows Guarded putting the
        // pointer back.
        ui.setPointer(platform::Pointer::ArrowHourglass);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(Guarded(c.command));
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(ui.texts(), std::vector<std::string>{"Error occured."});
        EXPECT_EQ(ui.informativeTexts(), std::vector<std::string>{c.reason});
        EXPECT_EQ(ui.messages[0].title, "guardtest");
        EXPECT_EQ(errors, std::string("guardtest: Error occured. ") + c.reason + "\n");
        EXPECT_EQ(ui.pointer(), platform::Pointer::Default);
    }
}

TEST(Guarded, ACommandThatEndsReportsNothing)
{
    ScriptedUi ui;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(Guarded([] {}));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(ui.messages.empty());
}

}
