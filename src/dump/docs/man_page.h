#pragma once

#include <string>
#include <string_view>

namespace tessary::dump {

// tessary-dump(1), in roff, made from the parts --help prints.
[[nodiscard]] std::string ManPage(std::string_view version);

}  // namespace tessary::dump
