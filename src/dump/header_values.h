#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "mapfile/map_decoder.h"

namespace tessary::dump {

struct HeaderValue {
    std::string_view Name;
    std::int64_t Value;
};

// The header values the window's header list shows, under its captions and in its order.
[[nodiscard]] std::array<HeaderValue, 7> NamedHeaderValues(const MapHeader& header);

}  // namespace tessary::dump
