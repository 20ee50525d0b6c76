// What both windows tell the user when a command fails.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "controller/user_errors.h"

namespace tessary {
namespace {

TEST(UserErrors, EachThrownThingIsToldInItsText) {
    struct Case {
        const char* what;
        std::function<void()> raise;
        ErrorCause cause;
        std::string text;
    };
    // bad_alloc is a std::exception too, but has to be told apart from the others: its text is a
    // fixed sentence, while theirs is what() unchanged.
    const Case cases[] = {
        {"no memory", [] { throw std::bad_alloc(); }, ErrorCause::NoMemory,
         "Not enough memory for this file."},
        {"an error of the standard library", [] { throw std::runtime_error("File too small"); },
         ErrorCause::Raised, "File too small"},
        {"a logic error", [] { throw std::out_of_range("index 9"); }, ErrorCause::Raised,
         "index 9"},
        {"no exception at all", [] { throw 42; }, ErrorCause::Unknown, "Unknown error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool caught = false;
        try {
            c.raise();
        } catch (...) {
            // CaughtError takes no argument and reads the exception being handled, so it has to be
            // called inside the handler. The handler catches everything because 42 is no
            // std::exception.
            caught = true;
            const UserError error = CaughtError();
            EXPECT_EQ(error.Cause, c.cause);
            EXPECT_EQ(std::string(error.Text), c.text);
        }
        // Had nothing been thrown, the checks in the handler would have been skipped without a
        // failure.
        EXPECT_TRUE(caught);
    }
}

}  // namespace
}  // namespace tessary
