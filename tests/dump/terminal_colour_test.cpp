/*
 * Runs the dump program once with a pseudo-terminal and once with a pipe as its standard output,
 * and looks for colour escapes in what comes back. Both runners follow the same path: build the
 * argument list, fork, execute, read the output to its end, then collect the exit status. The
 * first test checks the exact colours of a diff and that removing them leaves the piped text; the
 * second goes through the options that switch colour on or off. Both diff the same pair of maps,
 * written anew for each run.
 */
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <string>
#include <vector>

#include "dump_test_maps.h"

// Diffs are coloured on a terminal, as git colours them, and nowhere else unless asked. Linux
// only: a pseudo-terminal is what a user's terminal is there, and Wine has none to give.
namespace testmap {
namespace {

struct Output {
    // Stays -1 when there is no ordinary exit status to report, as after a signal.
    int status = -1;
    std::string text;
};

// The pointers lead into the strings of words, which must therefore stay alive and unchanged until
// execv has used them. The closing null is how execv finds the end of the list.
std::vector<char*> Argv(std::vector<std::string>& words) {
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    return argv;
}

// Reads fd to its end: a pipe's end, or a terminal's, which reports an error once the other
// side has closed.
std::string ReadAll(int fd) {
    std::string text;
    std::array<char, 4096> piece{};
    for (;;) {
        const ssize_t count = ::read(fd, piece.data(), piece.size());
        if (count <= 0) {
            return text;
        }
        // A read may return less than a full piece and adds no terminating zero, so the length
        // comes from count.
        text.append(piece.data(), static_cast<std::size_t>(count));
    }
}

int Wait(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs the program with its output on a new pseudo-terminal, raw so that the line ends come
// through as written.
Output RunOnTerminal(std::vector<std::string> arguments) {
    // The program's path goes in as argv[0] before Argv runs, because an insertion afterwards
    // could move the strings and leave its pointers dangling.
    arguments.insert(arguments.begin(), TESSARY_DUMP_PROGRAM);
    std::vector<char*> argv = Argv(arguments);
    termios raw{};
    // Raw mode switches off output processing. Otherwise the terminal would turn "\n" into "\r\n",
    // and the expected texts ending in "\x1b[m\n" would not be found.
    cfmakeraw(&raw);
    int terminal = -1;
    // forkpty makes the terminal the child's standard input, output and error, so error messages
    // also land in the text here, whereas RunIntoPipe catches standard output only.
    const pid_t pid = forkpty(&terminal, nullptr, &raw, nullptr);
    if (pid == 0) {
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    if (pid < 0) {
        ADD_FAILURE() << "no pseudo-terminal";
        return {};
    }
    Output output;
    // Reading comes before waiting: a child with more output than the terminal buffers would block
    // in its write, and waiting first would then never end.
    output.text = ReadAll(terminal);
    ::close(terminal);
    // A program that could not be executed shows up as status 127, from the child's _exit.
    output.status = Wait(pid);
    return output;
}

Output RunIntoPipe(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), TESSARY_DUMP_PROGRAM);
    std::vector<char*> argv = Argv(arguments);
    std::array<int, 2> ends{};
    if (::pipe(ends.data()) != 0) {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(ends[1], STDOUT_FILENO);
        ::close(ends[0]);
        ::close(ends[1]);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(ends[1]);
    Output output;
    // This read ends only when no process holds the write end any more, which is why the parent
    // closes its own copy first.
    output.text = ReadAll(ends[0]);
    ::close(ends[0]);
    output.status = Wait(pid);
    return output;
}

// Removes each stretch from an escape character through the next 'm', so it suits colour escapes
// only. In "\x1b[31msprite" the 'm' is at 4, and 4 - 0 + 1 = 5 characters go. The search resumes
// at the same place, since the following text has moved up to it.
std::string Plain(std::string text) {
    for (std::size_t escape = text.find('\x1b'); escape != std::string::npos;
         escape = text.find('\x1b', escape)) {
        text.erase(escape, text.find('m', escape) - escape + 1);
    }
    return text;
}

// Sprite 1 deleted, a sector inserted, wall 2 changed.
std::vector<std::string> DiffArguments(std::vector<std::string> options) {
    const MapRecipe older = MixedMap();
    MapRecipe newer = older;
    // Byte 5 is the second lowest byte of the little-endian y at bytes 4 to 7, so its lowest bit
    // is worth 256. Clearing it gives the expected 1229473606 -> 1229473350.
    newer.records[kWall][2].base[5] ^= 0x01;
    newer.records[kSprite].pop_back();
    newer.records[kSector].push_back(MakeRecord(kSector, 0xE0, -1));
    options.push_back(WriteTempFile("colour-a.map", WriteMap(older)));
    options.push_back(WriteTempFile("colour-b.map", WriteMap(newer)));
    // The newer map goes last, which lets a caller drop it with pop_back to get the arguments for
    // one map.
    return options;
}

bool Holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Deletions are red (31), insertions green (32), changes yellow (33) and the summary line cyan
// (36). On the record lines the reset "\x1b[m" must come before the line end.
TEST(DumpTerminalColour, DiffOnATerminalIsColouredAsGitColours) {
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{"--diff"}, {"--diff", "--color=auto"}}) {
        const Output coloured = RunOnTerminal(DiffArguments(options));
        EXPECT_EQ(coloured.status, 1);
        const std::string& text = coloured.text;
        EXPECT_TRUE(Holds(text, "\x1b[31msprite A 1: deleted\x1b[m\n")) << text;
        EXPECT_TRUE(Holds(text, "\x1b[32msector B 3: inserted\x1b[m\n")) << text;
        EXPECT_TRUE(Holds(text, "\x1b[33mwall 2: y 1229473606 -> 1229473350\x1b[m\n")) << text;
        EXPECT_TRUE(Holds(text, "\x1b[36mwall: 1 changed,")) << text;
        EXPECT_EQ(Plain(text), RunIntoPipe(DiffArguments({"--diff"})).text)
            << "the colours change nothing else";
    }
}

TEST(DumpTerminalColour, NoneWhereNotWanted) {
    struct Case {
        const char* name;
        bool terminal;
        std::vector<std::string> options;
        bool coloured;
    };
    const std::vector<Case> cases = {
        {"pipe", false, {"--diff"}, false},
        {"pipe, auto", false, {"--diff", "--color=auto"}, false},
        {"pipe, always", false, {"--diff", "--color=always"}, true},
        {"pipe, bare --color", false, {"--diff", "--color"}, true},
        {"terminal, never", true, {"--diff", "--color=never"}, false},
        {"terminal, by index", true, {"--diff", "--by-index"}, true},
        {"terminal, text of one map", true, {"--fields"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments = DiffArguments(c.options);
        if (c.options.front() == "--fields") {
            // --fields takes one map, so the newer one is dropped, and the status is then 0 and
            // not the 1 of a differing pair.
            arguments.pop_back();
        }
        const Output output = c.terminal ? RunOnTerminal(arguments) : RunIntoPipe(arguments);
        EXPECT_EQ(output.status, c.options.front() == "--fields" ? 0 : 1) << output.text;
        // Keeps an empty or very short output from passing as uncoloured.
        EXPECT_GT(output.text.size(), 100u);
        EXPECT_EQ(Holds(output.text, "\x1b["), c.coloured) << output.text;
    }
}

}  // namespace
}  // namespace testmap
