#include "dump/docs/man_page.h"

#include "dump/option_help.h"

namespace tessary::dump {

namespace {

// Text as roff prints it: a backslash is escaped, a hyphen is a minus sign (as in options, so
// they can be copied and searched for), and a line that would start with a control character
// starts with a zero-width one.
std::string Roff(std::string_view text) {
    std::string out;
    bool lineStart = true;
    for (const char c : text) {
        if (lineStart && (c == '.' || c == '\'')) {
            out.append("\\&");
        }
        if (c == '\\') {
            out.append("\\e");
        } else if (c == '-') {
            out.append("\\-");
        } else {
            out.push_back(c);
        }
        lineStart = c == '\n';
    }
    return out;
}

// An entry's term with its options bold and its arguments italic: "\fB\-\-kind\fR \fIKIND\fR".
std::string Term(std::string_view term) {
    std::string out;
    while (!term.empty()) {
        const std::size_t end = term.find_first_of(" ,[");
        const std::string_view word = term.substr(0, end);
        const bool option = word.starts_with('-');
        const bool argument = !option && !word.empty() && word != "...";
        out.append(option     ? "\\fB"
                   : argument ? "\\fI"
                              : "")
            .append(Roff(word))
            .append(option || argument ? "\\fR" : "");
        if (end == std::string_view::npos) {
            break;
        }
        // "[=WHEN]" keeps its brackets upright and its argument italic.
        if (term[end] == '[') {
            const std::size_t close = term.find(']', end);
            const std::string_view inside = term.substr(end + 2, close - end - 2);
            out.append("[=\\fI").append(Roff(inside)).append("\\fR]");
            term.remove_prefix(close + 1);
            continue;
        }
        out.push_back(term[end]);
        term.remove_prefix(end + 1);
    }
    return out;
}

}  // namespace

std::string ManPage(std::string_view version) {
    const UsageParts& usage = Usage();
    std::string out;
    out.append(".TH TESSARY\\-DUMP 1 \"\" \"Tessary ")
        .append(version)
        .append("\" \"User Commands\"\n");
    // Option names and JSON keys are not to be hyphenated where a line breaks.
    out.append(".nh\n");
    out.append(".SH NAME\ntessary\\-dump \\- print, compare and check Blood map files as text\n");
    out.append(".SH SYNOPSIS\n.nf\n");
    for (const std::string_view line : usage.Synopsis) {
        out.append(Roff(line)).append("\n");
    }
    out.append(".fi\n.SH DESCRIPTION\n").append(Roff(usage.Summary)).append("\n");
    out.append(".SH OPTIONS\n");
    for (const auto& [term, text] : usage.Options) {
        out.append(".TP\n").append(Term(term)).append("\n").append(Roff(text)).append("\n");
    }
    out.append(".SH FILES\n").append(Roff(usage.Files)).append("\n");
    out.append(".SH \"EXIT STATUS\"\n").append(Roff(usage.ExitStatus)).append("\n");
    out.append(".SH \"SEE ALSO\"\n.BR tessary (1),\n.BR git (1),\n.BR gitattributes (5)\n");
    return out;
}

}  // namespace tessary::dump
