#pragma once

#include <string>

namespace tessary::dump {

// bash's completion of tessary-dump's options and of the values that come from a fixed set,
// made from the options --help lists. Other words complete as file names.
[[nodiscard]] std::string BashCompletion();

}  // namespace tessary::dump
