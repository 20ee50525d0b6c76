#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace tessary::dump {

// One entry of --help's list of options: the term in its left column and its text, broken into
// lines where --help breaks them. The manual page and the shell completion are made from these
// same entries, so the three never disagree.
struct OptionHelp {
    std::string_view Term;
    std::string_view Text;
};

// The parts --help prints, in its order.
struct UsageParts {
    // The usage lines, "usage: " and the indentation of the lines after the first left out.
    std::span<const std::string_view> Synopsis;
    std::string_view Summary;
    std::span<const OptionHelp> Options;
    // Paragraphs after the options: how files are read, then the exit status.
    std::string_view Files;
    std::string_view ExitStatus;
};

[[nodiscard]] const UsageParts& Usage();

// The options a term names: "--help, -h" names two, "--color[=WHEN]" names --color, "FILE" none.
[[nodiscard]] std::vector<std::string_view> OptionNames(std::string_view term);

// The values an option takes from a fixed set, for completion; empty for any other option.
[[nodiscard]] std::vector<std::string_view> OptionValues(std::string_view option);

}  // namespace tessary::dump
