#pragma once

#include <algorithm>
#include <charconv>
#include <climits>
#include <optional>
#include <string_view>

// How the record index box reads its text and what a write shows, the same in every front-end.
namespace tessary {

// The integer text holds: decimal digits after an optional '+' or '-', within int; none for any
// other text (empty, a lone sign, a blank, a number beyond int).
[[nodiscard]] inline std::optional<int> SpinNumber(std::string_view text) {
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        // std::from_chars takes a '-' of its own; one sign is all a number has.
        if (text.starts_with('-')) {
            return std::nullopt;
        }
    }
    int value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

// A text that holds no number reads as the minimum: the box names a record even while a sign is
// being typed.
[[nodiscard]] inline int SpinValue(std::string_view text, int minimum) {
    return SpinNumber(text).value_or(minimum);
}

// The value a write of value shows: clamped into minimum..maximum, unless the two are equal,
// which sets no range; any value beyond int is held at its edge.
[[nodiscard]] inline int ClampSpinValue(long long value, int minimum, int maximum) {
    if (maximum != minimum) {
        if (value < minimum) {
            return minimum;
        }
        if (value > maximum) {
            return maximum;
        }
    }
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

}  // namespace tessary
