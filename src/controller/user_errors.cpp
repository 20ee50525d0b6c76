/*
 * Rethrows the exception being handled to sort it by type into a cause and a text.
 */
#include "controller/user_errors.h"

#include <exception>
#include <new>

namespace tessary {

UserError CaughtError() {
    try {
        // Outside a catch block this bare throw would end in std::terminate.
        throw;
    } catch (const std::bad_alloc&) {
        return {.Cause = ErrorCause::NoMemory, .Text = "Not enough memory for this file."};
    } catch (const std::exception& error) {
        return {.Cause = ErrorCause::Raised, .Text = error.what()};
    } catch (...) {
        return {.Cause = ErrorCause::Unknown, .Text = "Unknown error"};
    }
}

}  // namespace tessary
