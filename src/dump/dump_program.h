#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace tessary::dump {

// Exit statuses of tessary-dump.
inline constexpr int kExitRead = 0;  // read whole with a good CRC; for --diff, no record differs
inline constexpr int kExitDifferent = 1;   // records differ, a CRC is bad, or a file ends early
inline constexpr int kExitUnreadable = 2;  // a file cannot be read or is no map; a usage error

// Runs tessary-dump on the arguments that follow the program name, writing the result to out
// and one line per problem to err. Returns the exit status. outputIsTerminal says whether out
// is shown on a terminal, where diffs are coloured unless --color says otherwise.
[[nodiscard]] int RunDump(std::span<const std::string_view> arguments, std::ostream& out,
                          std::ostream& err, bool outputIsTerminal = false);

}  // namespace tessary::dump
