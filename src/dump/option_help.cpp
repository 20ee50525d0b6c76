/*
 * Holds the help text as constant tables and answers questions about option words. Usage bundles
 * the tables into one object, OptionNames takes the bare names out of an option's term, and
 * OptionValues lists the fixed values of options that have them. Those values are read from the
 * shared tables of kinds, colours and severities rather than repeated here. The results are string
 * views, so nothing is copied, and the characters behind them must outlive them.
 */
#include "dump/option_help.h"

#include <array>

#include "dump/dump_arguments.h"
#include "map/object_kind.h"

namespace tessary::dump {

namespace {

// The array's size is written out, so a new line needs a higher count: with too low a count the
// array does not compile, and with too high a one it ends in empty lines. An entry is one printed
// line, which is why the --diff form takes two, the second indented to stand under the first one's
// options.
constexpr std::array<std::string_view, 11> kSynopsis = {
    "tessary-dump [--textconv] [--fields] [FILTER] FILE",
    "tessary-dump --fields --json [FILTER] FILE",
    "tessary-dump --log FILE",
    "tessary-dump --diff [--moves | --by-index | --bytes] [--all-fields] [--stat]",
    "             [FILTER] [--color[=WHEN] | --json] FILE_A FILE_B",
    "tessary-dump [DIFF OPTIONS] --git-diff PATH OLD HEX MODE NEW HEX MODE",
    "tessary-dump --check [--severity LEVEL] [--json] [FILTER] FILE...",
    "tessary-dump --svg FILE | FILE_A FILE_B",
    "tessary-dump --merge [--json] BASE OURS THEIRS -o OUT",
    "tessary-dump --help",
    "tessary-dump --version",
};

constexpr std::string_view kSummary =
    "Reads Blood map files (.map) and prints them as text, descrambled record by record.";

// Pairs of a term and its description. Adjacent literals are joined by the compiler, so a printed
// line breaks at "\n" alone and not where the source does; a reworded description needs its breaks
// set again by hand. Terms must keep the form OptionNames can split: names start with a dash, and
// a further name follows ", ". --svg has two entries, so names gathered from the whole table
// contain it twice.
constexpr std::array<OptionHelp, 26> kOptions = {{
    {"FILE", "the header values, the CRC verdict and one line per record\nwith its bytes"},
    {"--fields FILE", "the same, each record as its named fields: name=value ..."},
    {"--textconv FILE", "the text for git's textconv; exits 0 for any content"},
    {"--log FILE", "the lines the window's log shows for a load of FILE"},
    {"--diff A B",
     "the records of A and B matched by content, wherever they\nstand: the records deleted and "
     "inserted, the fields that\ndiffer with both values, and how many records only moved"},
    {"--moves", "with --diff: also list the records that only moved"},
    {"--by-index", "with --diff: record k of A against record k of B"},
    {"--bytes",
     "with --diff: record k against record k, differing byte\noffsets instead of fields"},
    {"--all-fields",
     "with --diff: also compare the fields the game rewrites\nwhen it loads a map (a sprite's "
     "index, an extra record's\nreference and busy), which editors save stale"},
    {"--stat", "with --diff: only each kind's summary line"},
    {"--color[=WHEN]",
     "with --diff: colour deleted records red, inserted green,\nchanged yellow; WHEN is auto (the "
     "default: when the\noutput is a terminal), always (--color alone) or never"},
    {"--json",
     "with --fields, --diff or --check: JSON Lines instead of\ntext, one object per line, each "
     "with a \"type\": \"map\" (a\nfile's header, record counts, CRC and damage), then\n\"record\" "
     "objects, or \"headerChange\", \"summary\" and\n\"change\" objects, or \"problem\" objects; "
     "never coloured"},
    {"--git-diff ...",
     "the --diff report as git's diff driver command: takes the\narguments git gives it and "
     "prints git's \"diff --git\"\nheaders; the diff options stand before it"},
    {"--check FILE...",
     "every fault each map carries, one line each, with its\nseverity: error (the game refuses "
     "the map, crashes or\nreads something else than was saved), warning (the game\nrepairs it or "
     "works around it) or note (harmless); with\nseveral files, each line starts with its file's "
     "name"},
    {"--severity LEVEL",
     "with --check: the least severity printed: error, warning\n(the default: errors and warnings, "
     "then one line counting\nthe notes left out) or note (every finding)"},
    {"--svg FILE",
     "the map as an SVG picture in the editors' colours: walls\n(two-sided red), sectors, "
     "sprites with their facing, each\nrecord named on hover, and a legend"},
    {"--svg A B",
     "the changes from A to B as an SVG picture: B's records\nunchanged grey, changed orange, "
     "inserted green, and A's\ndeleted records dashed red"},
    {"--merge B O T",
     "writes the map of OURS' and THEIRS' edits of BASE combined,\nfield by field over records "
     "matched by content; each value\nboth changed, each their own way, keeps OURS' and prints "
     "a\nconflict line (with --json, a \"conflict\" object); when\none side is BASE, the other "
     "side's file byte for byte"},
    {"-o OUT",
     "with --merge: the file written, through a temporary file\nbeside it renamed over it; git's "
     "merge driver names OURS"},
    {"--kind KIND", "only the records of KIND: sector, wall or sprite"},
    {"--records RANGE",
     "only the records whose index is in RANGE: FIRST-LAST,\nFIRST- or INDEX (in a diff, its "
     "index in A or in B)"},
    {"--where EXPR",
     "only the records for which EXPR holds (in a diff, either\nside's record; with --check, "
     "the findings about them):\nfield tests as type == 201 or cstat & 48 (any of those\nbits), "
     "with == != < <= > >= and &, joined by !, && and\n|| and parentheses; names as --fields "
     "prints them, in any\ncase; an extra record's field is false without one"},
    {"--names",
     "with the text of --fields or a field diff: what values\nmean beside them, such as the "
     "record a reference names,\nthe game's names of types and statuses and the set bits\nof "
     "flags: type=201 (cultist with tommy gun)"},
    {"--help, -h", "this text"},
    {"--version", "the program's version"},
    {"--", "ends the options; what follows are files"},
}};

// The doubled backslash prints the signature's last byte as the readable characters \x1A instead
// of sending the control character to the terminal. Line breaks are set by hand here as well.
constexpr std::string_view kFiles =
    "A FILE of - is standard input. Files that cannot seek, such as pipes and\n<(git show "
    "HEAD:level.map), are read whole to their end. A file that does not\nstart with a map's "
    "signature \"BLM\\x1A\" is no map: every mode but --log refuses\nit (--textconv prints why as "
    "its text).";

// This text describes the status the program returns, so it has to change together with the code
// that decides it. The short literal holding "1 " is simply joined to its neighbours and starts no
// new line.
constexpr std::string_view kExitStatus =
    "0 when the file is read whole with a good CRC (and, for --diff and\n--svg A B, no record "
    "differs; for --check, no file has an error or a warning);\n1 when --diff or --svg A B finds "
    "differing records, --check an error or a\nwarning, or a CRC is bad, or a file ends before "
    "its last record; 2 when a file\ncannot be read or is no map. --kind and --records choose "
    "lines, not the status.\n--git-diff exits 0 unless it cannot run. --merge exits 0 when clean, "
    "1 "
    "with\nconflicts, 2 when a file cannot be read, is no map or is damaged (then\nnothing is "
    "written).";

}  // namespace

const UsageParts& Usage() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference. The language makes this initialisation happen once even when several threads call
    // at the same time.
    static const UsageParts parts{kSynopsis, kSummary, kOptions, kFiles, kExitStatus};
    return parts;
}

// Takes "--help, -h" apart into "--help" and "-h", and "--color[=WHEN]" into "--color". A term
// without a leading dash, such as "FILE", gives an empty list. The views point into the characters
// of term, so these must outlive the result.
std::vector<std::string_view> OptionNames(std::string_view term) {
    std::vector<std::string_view> names;
    while (term.starts_with('-')) {
        // A name ends at the space before an argument, the comma before another name, or the
        // bracket or equals sign before a value. Without any of these, as in "--moves", end is
        // npos and substr takes the whole rest.
        const std::size_t end = term.find_first_of(" ,[=");
        names.push_back(term.substr(0, end));
        // Searching for the dash along with the comma keeps a comma inside an argument or a value
        // from being taken for the start of another name.
        const std::size_t next = term.find(", -");
        if (next == std::string_view::npos) {
            break;
        }
        // Drops the comma and the space but leaves the dash, which the loop's condition needs. In
        // "--help, -h" next is 6, so 8 characters go and "-h" remains.
        term.remove_prefix(next + 2);
    }
    return names;
}

// Expects the bare name, as OptionNames returns it, so "--color=auto" matches nothing. The list
// stays empty for an unknown option and also for one whose argument is free, such as --records, so
// an empty result does not mean that the option takes no argument.
std::vector<std::string_view> OptionValues(std::string_view option) {
    std::vector<std::string_view> values;
    if (option == "--kind") {
        // Walking kAllKinds means that a kind added there appears here without a change, in the
        // same order.
        for (const ObjectKind kind : kAllKinds) {
            values.push_back(KindName(kind));
        }
    } else if (option == "--color") {
        // The name alone is wanted from the table; the choice it stands for is left unused.
        for (const auto& [name, choice] : kColourChoices) {
            values.push_back(name);
        }
    } else if (option == "--severity") {
        // Works as for the colours: the names come in the table's own order.
        for (const auto& [name, severity] : kSeverityChoices) {
            values.push_back(name);
        }
    }
    return values;
}

}  // namespace tessary::dump
