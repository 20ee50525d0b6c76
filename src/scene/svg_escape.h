#pragma once

#include <string>
#include <string_view>

namespace tessary::scene {

// Text as XML character data: markup characters escaped, and bytes that are not UTF-8 or
// characters XML does not allow replaced by U+FFFD, so that any file name makes a valid
// document.
[[nodiscard]] std::string XmlText(std::string_view text);

}  // namespace tessary::scene
