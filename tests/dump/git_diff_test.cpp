/*
 * Tests the driver in two ways: by calling the program with argument lists written out by hand,
 * and by letting git call it in a scratch repository. TwoVersions supplies the same pair of edits
 * to both tests, and Report runs --diff on the pair to get the body expected under git's header
 * lines. The repository test depends on its order of steps: it commits the older map, diffs the
 * uncommitted newer one, then commits that together with an added file for git log and git show.
 * LinesFrom cuts one file's section out of git's longer output.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "dump_test_maps.h"
#include "mapfile/utf8_path.h"
#include "scratch_repository.h"

// tessary-dump --git-diff, the command of a git diff driver: given git's arguments, it prints
// git's header lines and the report --diff prints, and exits 0 whenever it could run, since git
// stops at a driver that fails.
namespace testmap {
namespace {

// Both maps are kept as recipes and as files: the repository test writes the recipes into its
// working tree, while Report and the driver take the paths.
struct Versions {
    MapRecipe older = MixedMap();
    MapRecipe newer;
    std::string olderFile;
    std::string newerFile;
};

// Wall 2 changed and sprite 1 deleted.
Versions TwoVersions(const std::string& name) {
    // older is already filled by its default initialiser, so newer can start as a copy of it and
    // differ only by the edits below.
    Versions versions;
    versions.newer = versions.older;
    versions.newer.revisions = versions.older.revisions + 1;
    versions.newer.records[kWall][2].base[5] ^= 0x01;
    versions.newer.records[kSprite].pop_back();
    // The name prefix keeps the files of the two tests apart.
    versions.olderFile = WriteTempFile(name + "-old.map", WriteMap(versions.older));
    versions.newerFile = WriteTempFile(name + "-new.map", WriteMap(versions.newer));
    return versions;
}

// What --diff reports on two files, without the two lines naming them.
std::vector<std::string> Report(const std::string& a, const std::string& b) {
    std::vector<std::string> lines = RunDumpProgram({"--diff", a, b}).OutLines();
    // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a value.
    // Execution goes on after a failure, so the erase below must cope with short output.
    EXPECT_GE(lines.size(), 5u);
    // Erases at most as many lines as there are: output of one line loses that one, where a fixed
    // 2 would run past the end.
    lines.erase(lines.begin(), lines.begin() + std::min<std::ptrdiff_t>(2, std::ssize(lines)));
    return lines;
}

std::vector<std::string> Join(std::vector<std::string> first,
                              const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TEST(DumpGitDiffDriver, PrintsGitsHeadersAndTheMatchedReport) {
    const Versions v = TwoVersions("driver");
    // The index line shows only the first seven digits, here 1234567.
    const std::string oldHex = "1234567890abcdef1234567890abcdef12345678";
    const std::string newHex = "fedcba0987654321fedcba0987654321fedcba09";
    const std::string missing = v.olderFile + ".missing";
    // Readable but not a map. The driver reports this in its output and exits 0, unlike the
    // missing file, which gives status 2 and a message on the error stream.
    const std::string notes = WriteTempFile("notes.map", std::vector<std::uint8_t>(300, '#'));
    const std::vector<std::string> report = Report(v.olderFile, v.newerFile);
    // The absent side counts as an empty map, so every value starts from 0 and every record is
    // inserted. Neighbouring records share one line: three sectors become "sectors B 0-2", while
    // the single sprite left after the deletion is "sprite B 0".
    const std::vector<std::string> added = {
        "MapRevisions: 0 -> 676",  "NumSectors: 0 -> 3",
        "NumWalls: 0 -> 3",        "NumSprites: 0 -> 1",
        "xsector: 0 -> 60",        "xwall: 0 -> 24",
        "xsprite: 0 -> 56",        "sector: 0 changed, 0 deleted, 3 inserted, 0 moved, 0 unchanged",
        "sectors B 0-2: inserted", "wall: 0 changed, 0 deleted, 3 inserted, 0 moved, 0 unchanged",
        "walls B 0-2: inserted",   "sprite: 0 changed, 0 deleted, 1 inserted, 0 moved, 0 unchanged",
        "sprite B 0: inserted"};
    struct Case {
        const char* name;
        // In git's order: path, then file, object name and mode of the old side, then the same
        // three for the new side. A rename adds the new path and git's ready-made header lines; an
        // unmerged path comes alone.
        std::vector<std::string> arguments;
        std::vector<std::string> lines;
        int status = 0;
        std::string err;
    };
    // The mode ends the index line only when both sides have the same one. If it changed, or one
    // side is /dev/null, it gets lines of its own and the index line ends after the object names.
    // A "." in place of an object name is printed as 0000000.
    const std::vector<Case> cases = {
        {"changed",
         {"maps/m.map", v.olderFile, oldHex, "100644", v.newerFile, newHex, "100644"},
         Join({"diff --git a/maps/m.map b/maps/m.map", "index 1234567..fedcba0 100644",
               "--- a/maps/m.map", "+++ b/maps/m.map"},
              report),
         0,
         ""},
        {"mode changed",
         {"m.map", v.olderFile, oldHex, "100644", v.newerFile, newHex, "100755"},
         Join({"diff --git a/m.map b/m.map", "old mode 100644", "new mode 100755",
               "index 1234567..fedcba0", "--- a/m.map", "+++ b/m.map"},
              report),
         0,
         ""},
        {"added",
         {"m.map", "/dev/null", ".", ".", v.newerFile, newHex, "100644"},
         Join({"diff --git a/m.map b/m.map", "new file mode 100644", "index 0000000..fedcba0",
               "--- /dev/null", "+++ b/m.map"},
              added),
         0,
         ""},
        {"renamed",
         {"old.map", v.olderFile, oldHex, "100644", v.newerFile, newHex, "100644", "new.map",
          "similarity index 90%\nrename from old.map\nrename to new.map\n"},
         Join({"diff --git a/old.map b/new.map", "similarity index 90%", "rename from old.map",
               "rename to new.map", "index 1234567..fedcba0 100644", "--- a/old.map",
               "+++ b/new.map"},
              report),
         0,
         ""},
        {"unmerged", {"m.map"}, {"* Unmerged path m.map"}, 0, ""},
        {"no map on one side",
         {"m.map", v.olderFile, oldHex, "100644", notes, newHex, "100644"},
         {"diff --git a/m.map b/m.map", "index 1234567..fedcba0 100644", "--- a/m.map",
          "+++ b/m.map", "B: no map: does not start with \"BLM\\x1A\", as every map does"},
         0,
         ""},
        {"cannot be read",
         {"m.map", missing, oldHex, "100644", v.newerFile, newHex, "100644"},
         {},
         2,
         "tessary-dump: " + missing + ": cannot be opened: No such file or directory\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = RunDumpProgram(Join({"--git-diff"}, c.arguments));
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, c.err);
        // The whole output is compared, so an extra or repeated line fails as well as a missing
        // one.
        EXPECT_EQ(run.OutLines(), c.lines);
    }

    // A deleted file is the added one the other way round.
    const ProgramRun deleted = RunDumpProgram(
        {"--git-diff", "m.map", v.newerFile, newHex, "100644", "/dev/null", ".", "."});
    EXPECT_EQ(deleted.status, 0);
    const std::vector<std::string> lines = deleted.OutLines();
    // Must stop the test here, since the slice below takes five lines without checking.
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 5),
              (std::vector<std::string>{"diff --git a/m.map b/m.map", "deleted file mode 100644",
                                        "index fedcba0..0000000", "--- a/m.map", "+++ /dev/null"}));
    // The newer map is on the old side here, so its three sectors are reported under A.
    EXPECT_EQ(std::ranges::count(lines, "sectors A 0-2: deleted"), 1) << deleted.out;
}

// --- git itself, in a scratch repository ---
// Linux only: the Windows build's tests run under Wine, where no git for Windows is installed.
#ifndef _WIN32

// The lines of text from the one that equals first, count of them.
std::vector<std::string> LinesFrom(const std::vector<std::string>& lines, const std::string& first,
                                   std::size_t count) {
    // Too few lines after the match give an empty result instead of a read past the end: a match
    // at index 6 of 10 lines leaves 4, so a count of 5 returns nothing and the caller's comparison
    // fails.
    const auto start = std::ranges::find(lines, first);
    if (start == lines.end() || static_cast<std::size_t>(lines.end() - start) < count) {
        return {};
    }
    return {start, start + static_cast<std::ptrdiff_t>(count)};
}

TEST(DumpGitDiffDriver, GitDiffLogAndShowPrintTheMatchedReport) {
    const std::string git = FindGit();
    if (git.empty()) {
        GTEST_SKIP() << "git is not installed";
    }
    const Versions v = TwoVersions("repository");
    const ScratchRepository repository(git, "repository");
    repository.WriteMapFile("level.map", v.older);
    repository.Git({"add", "."});
    repository.Git({"commit", "-q", "-m", "first"});
    // Left uncommitted, so that plain git diff has a change to show.
    repository.WriteMapFile("level.map", v.newer);

    const std::vector<std::string> report = Report(v.olderFile, v.newerFile);
    const std::vector<std::string> header = {"diff --git a/level.map b/level.map"};
    // The report plus the four lines above it: diff, index, --- and +++.
    const std::size_t length = report.size() + 4;

    // The working tree's file, not yet hashed, has zeros for its object name.
    const ProgramRun diff = repository.Git({"diff"});
    const std::vector<std::string> diffLines = diff.OutLines();
    ASSERT_GE(diffLines.size(), 4u) << diff.out;
    // The index line is taken from the output itself, so this comparison can't fail on it; its
    // start is checked separately below.
    EXPECT_EQ(LinesFrom(diffLines, header[0], length),
              Join({header[0], diffLines[1], "--- a/level.map", "+++ b/level.map"}, report))
        << diff.out;
    EXPECT_TRUE(diffLines[1].starts_with("index ")) << diffLines[1];

    // Goes into the same commit as the change to level.map, so each command below has to show a
    // changed file and a new one.
    repository.WriteMapFile("added.map", v.newer);
    repository.Git({"add", "."});
    repository.Git({"commit", "-q", "-m", "second"});
    // HEAD~1 holds the older map and HEAD the newer. Seven digits are asked for to match the
    // length the driver prints, and at(0) throws if git printed nothing.
    const std::string index =
        "index " + repository.Git({"rev-parse", "--short=7", "HEAD~1:level.map"}).OutLines().at(0) +
        ".." + repository.Git({"rev-parse", "--short=7", "HEAD:level.map"}).OutLines().at(0) +
        " 100644";
    const std::vector<std::string> changed =
        Join({header[0], index, "--- a/level.map", "+++ b/level.map"}, report);
    // git log and git show run a diff driver's command only when asked with --ext-diff.
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"log", "-p", "--ext-diff", "-1"},
          std::vector<std::string>{"show", "--ext-diff"},
          std::vector<std::string>{"show", "--ext-diff", "HEAD"}}) {
        SCOPED_TRACE(command.front());
        const ProgramRun run = repository.Git(command);
        const std::vector<std::string> lines = run.OutLines();
        // The commit's own lines and the section for added.map come before this one, so it is
        // looked up by its first line.
        EXPECT_EQ(LinesFrom(lines, header[0], length), changed) << run.out;
        const std::vector<std::string> added =
            LinesFrom(lines, "diff --git a/added.map b/added.map", 5);
        // An empty result from LinesFrom must end the test before the elements are read.
        ASSERT_EQ(added.size(), 5u) << run.out;
        EXPECT_EQ(added[1], "new file mode 100644");
        EXPECT_EQ(added[3], "--- /dev/null");
        // Can only come from added.map: between the two versions of level.map no sector changes.
        EXPECT_EQ(std::ranges::count(lines, "sectors B 0-2: inserted"), 1) << run.out;
    }
}

#endif

}  // namespace
}  // namespace testmap
