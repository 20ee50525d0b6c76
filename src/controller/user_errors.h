#pragma once

#include <cstdint>
#include <string_view>

// What a window tells the user when a command fails. A control's event must never end the
// program: whatever its handling raises is told in a message box, and the window stays.
namespace tessary {

enum class ErrorCause : std::uint8_t {
    NoMemory,  // std::bad_alloc
    Raised,    // any other std::exception, told by its own text
    Unknown,   // anything else thrown
};

struct UserError {
    ErrorCause Cause = ErrorCause::Unknown;
    // Held only while the catch block that asked for it runs: the exception's own text is not
    // copied, so that telling of a lack of memory takes none.
    std::string_view Text;
};

// The error being handled; only within a catch block.
[[nodiscard]] UserError CaughtError();

}  // namespace tessary
