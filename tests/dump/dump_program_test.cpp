/*
 * Starts the built program on files written for the purpose and checks its exit status, standard
 * output and standard error. PathOf writes one of a fixed set of good or damaged files,
 * RunDumpProgram runs the program, and the tests compare lines or whole output, with the paths put
 * into the expected text. Outside --textconv the status is 0 when nothing is found wrong or
 * different, 1 for a damaged map or a difference, and 2 when a file cannot be used, the arguments
 * are wrong or the output cannot be written. The --log mode is held against LoadMapFile, run
 * inside the test itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "dump/dump_arguments.h"
#include "dump_test_maps.h"
#include "map_editor.h"
#include "mapfile/map_load.h"
#include "recording_observer.h"
#include "tessary_version.h"

// The built program, run as a user or git runs it.
namespace testmap {
namespace {

// The files a test can ask for by kind. PathOf builds each and NameOf names it, so a new one needs
// a case in both.
enum class TestFile {
    Good,
    BadCrc,
    Truncated,
    CutShortGoodCrc,
    TooSmall,
    Empty,
    Missing,
    Folder,
    OtherSignature,  // a whole, well-formed map whose first bytes name another format
    Notes,           // a text file of a map's size
};

// A text long enough to pass for a map by its size alone.
std::vector<std::uint8_t> NotesText() {
    std::string text;
    // One lap adds 56 characters, so seven laps give 392, still under 400, and the eighth ends the
    // loop at 448. That is well over the 172 bytes a map must have, so the size check does not
    // catch the text.
    while (text.size() < 400) {
        text += "# Level notes\r\nThe door in sector 12 opens with key 3.\r\n";
    }
    // The iterators do not convert to bytes, so the braces pick the vector's range constructor and
    // copy the text character by character.
    return {text.begin(), text.end()};
}

// Writes the test file afresh and gives its path.
std::string PathOf(TestFile file) {
    switch (file) {
        case TestFile::Good:
            return WriteTempFile("good.map", WriteMap(MixedMap()));
        case TestFile::BadCrc: {
            MapRecipe recipe = MixedMap();
            recipe.corruptCrc = true;
            return WriteTempFile("bad-crc.map", WriteMap(recipe));
        }
        case TestFile::Truncated: {
            std::vector<std::uint8_t> bytes = WriteMap(CuttableMap());
            // 320 bytes is past the minimum of 172, so the cut is met only while the records are
            // read: the outcome is "Unexpected end of file" with status 1, not a refusal with
            // status 2.
            bytes.resize(320);
            return WriteTempFile("truncated.map", bytes);
        }
        case TestFile::CutShortGoodCrc: {
            // The header promises three sprites, the file holds one, and the CRC is right.
            MapRecipe recipe = CuttableMap();
            // Raises the count without adding records. Truncated takes the other way to an early
            // end: there the counts are left alone and the bytes are cut off.
            recipe.counts[kSprite] = 3;
            return WriteTempFile("cut-short.map", WriteMap(recipe));
        }
        case TestFile::TooSmall:
            // One byte under the minimum of 172. kTooSmall quotes the 171, so the two must change
            // together. These bytes do not start as a map does either, yet the size is what gets
            // reported.
            return WriteTempFile("too-small.map", std::vector<std::uint8_t>(171, 0x42));
        case TestFile::Empty:
            return WriteTempFile("empty.map", std::vector<std::uint8_t>{});
        case TestFile::Missing:
            // Adding to the path of a file just written gives a name in a folder that exists, so
            // opening fails for want of the file and not of its folder.
            return WriteTempFile("present.map", std::vector<std::uint8_t>(1)) + ".missing";
        case TestFile::Folder:
            // The folder is taken from a file just written into it, so it is there when the
            // program is given its path.
            return std::filesystem::path(
                       WriteTempFile("in-folder.map", std::vector<std::uint8_t>(1)))
                .parent_path()
                .string();
        case TestFile::OtherSignature: {
            MapRecipe recipe = MixedMap();
            // Only the opening bytes differ from Good. The checksum still fits, as --log reports
            // CRC OK with status 0 for this file, so the other modes refuse it for its signature
            // alone.
            recipe.signature = {'P', 'K', 3, 4, 7, 0};
            return WriteTempFile("zipped.map", WriteMap(recipe));
        }
        case TestFile::Notes:
            return WriteTempFile("notes.txt", NotesText());
    }
    // Reached only for a value outside the enumeration. With no default case above, compilers can
    // warn when a new enumerator has no case of its own.
    return {};
}

// Gives test names as well as words for traces. GoogleTest accepts just letters, digits and
// underscores in a parameter's name, and no two names in one instantiation may be alike.
std::string NameOf(TestFile file) {
    switch (file) {
        case TestFile::Good:
            return "Good";
        case TestFile::BadCrc:
            return "BadCrc";
        case TestFile::Truncated:
            return "Truncated";
        case TestFile::CutShortGoodCrc:
            return "CutShortGoodCrc";
        case TestFile::TooSmall:
            return "TooSmall";
        case TestFile::Empty:
            return "Empty";
        case TestFile::Missing:
            return "Missing";
        case TestFile::Folder:
            return "Folder";
        case TestFile::OtherSignature:
            return "OtherSignature";
        case TestFile::Notes:
            return "Notes";
    }
    return "Unknown";
}

// GoogleTest finds this through the argument's namespace when it prints a parameter, so a failure
// shows the name and not a raw value.
void PrintTo(TestFile file, std::ostream* out) {
    *out << NameOf(file);
}

// One run of the program and what must come out of it. reason and outLine may both be set, as for
// --log on a missing file: the log goes to stdout and the complaint to stderr.
struct StatusCase {
    const char* name;
    TestFile file;
    std::vector<std::string> options;
    int status;
    std::string reason;   // what stderr's one line says after the path; empty: no line
    std::string outLine;  // a line stdout must hold; empty: stdout stays empty

    // A friend defined inside the class is found through its argument, so GoogleTest prints the
    // case's name instead of the object's bytes.
    friend void PrintTo(const StatusCase& c, std::ostream* out) { *out << c.name; }
};

class DumpProgramStatus : public testing::TestWithParam<StatusCase> {};

TEST_P(DumpProgramStatus, ExitStatusMessageAndOutput) {
    const StatusCase& c = GetParam();
    // The file is written here and not in the table, which is built before the tests run and holds
    // just the kind of file.
    const std::string path = PathOf(c.file);
    std::vector<std::string> arguments = c.options;
    // The path comes last, after the options: GoodFieldsForGit runs as --textconv --fields and
    // then the path.
    arguments.push_back(path);
    const ProgramRun run = RunDumpProgram(arguments);

    EXPECT_EQ(run.status, c.status);
    if (c.reason.empty()) {
        EXPECT_EQ(run.err, "");
    } else {
        // Equality, not a search: stderr must hold this one line, with nothing before or after it.
        EXPECT_EQ(run.err, "tessary-dump: " + path + ": " + c.reason + "\n");
    }
    if (c.outLine.empty()) {
        EXPECT_EQ(run.out, "");
    } else {
        // Exactly one such line: a report printed twice fails as surely as a missing one.
        EXPECT_EQ(std::ranges::count(run.OutLines(), c.outLine), 1) << run.out;
    }
}

const std::string kTooSmall = "too small for a map (171 bytes; a map has at least 172)";
const std::string kNoSuchFile = "cannot be opened: No such file or directory";
const std::string kFolder = "is a folder, not a map file";
// The doubled backslash makes the expected message hold the four characters \x1A, not the single
// byte of that value.
const std::string kNoMap = "does not start with \"BLM\\x1A\", as every map does";
// No option at all, which is the plain text mode.
const std::vector<std::string> kText = {};
const std::vector<std::string> kGit = {"--textconv"};
const std::vector<std::string> kLog = {"--log"};
const std::vector<std::string> kFields = {"--fields"};
const std::vector<std::string> kGitFields = {"--textconv", "--fields"};

// Status 1 means a map that was read but is damaged, by a wrong CRC or an early end; status 2
// means that the file could not be used as a map. --textconv turns 1 into 0, and also gives 0 for
// a file that is too small or of another format, with a "no map: " line on stdout, because git
// gives up a diff when its converter fails. A missing file or a folder stays at 2 even then. --log
// prints its lines also where the status is 2, as TooSmallLog and MissingLog show.
INSTANTIATE_TEST_SUITE_P(
    Files, DumpProgramStatus,
    testing::Values(
        StatusCase{"GoodText", TestFile::Good, kText, 0, "", "CRC OK"},
        StatusCase{"GoodForGit", TestFile::Good, kGit, 0, "", "CRC OK"},
        StatusCase{"GoodLog", TestFile::Good, kLog, 0, "", "XORing done."},
        StatusCase{"GoodFields", TestFile::Good, kFields, 0, "", "CRC OK"},
        StatusCase{"GoodFieldsForGit", TestFile::Good, kGitFields, 0, "", "CRC OK"},
        StatusCase{"BadCrcFields", TestFile::BadCrc, kFields, 1, "", "CRC BAD"},
        StatusCase{"BadCrcFieldsForGit", TestFile::BadCrc, kGitFields, 0, "", "CRC BAD"},
        StatusCase{"TruncatedFields", TestFile::Truncated, kFields, 1, "",
                   "Unexpected end of file"},
        StatusCase{"TruncatedFieldsForGit", TestFile::Truncated, kGitFields, 0, "",
                   "Unexpected end of file"},
        StatusCase{"TooSmallFields", TestFile::TooSmall, kFields, 2, kTooSmall, ""},
        StatusCase{"TooSmallFieldsForGit", TestFile::TooSmall, kGitFields, 0, "",
                   "no map: " + kTooSmall},
        StatusCase{"MissingFieldsForGit", TestFile::Missing, kGitFields, 2, kNoSuchFile, ""},
        StatusCase{"BadCrcText", TestFile::BadCrc, kText, 1, "", "CRC BAD"},
        StatusCase{"BadCrcForGit", TestFile::BadCrc, kGit, 0, "", "CRC BAD"},
        StatusCase{"BadCrcLog", TestFile::BadCrc, kLog, 1, "", "CRC BAD"},
        StatusCase{"TruncatedText", TestFile::Truncated, kText, 1, "", "Unexpected end of file"},
        StatusCase{"TruncatedForGit", TestFile::Truncated, kGit, 0, "", "Unexpected end of file"},
        StatusCase{"TruncatedLog", TestFile::Truncated, kLog, 1, "", "Unexpected end of file"},
        StatusCase{"CutShortGoodCrcText", TestFile::CutShortGoodCrc, kText, 1, "",
                   "Unexpected end of file"},
        StatusCase{"TooSmallText", TestFile::TooSmall, kText, 2, kTooSmall, ""},
        StatusCase{"TooSmallForGit", TestFile::TooSmall, kGit, 0, "", "no map: " + kTooSmall},
        StatusCase{"TooSmallLog", TestFile::TooSmall, kLog, 2, kTooSmall,
                   "File too small or wrong size"},
        StatusCase{"EmptyText", TestFile::Empty, kText, 2,
                   "too small for a map (0 bytes; a map has at least 172)", ""},
        StatusCase{"MissingText", TestFile::Missing, kText, 2, kNoSuchFile, ""},
        StatusCase{"MissingForGit", TestFile::Missing, kGit, 2, kNoSuchFile, ""},
        StatusCase{"MissingLog", TestFile::Missing, kLog, 2, kNoSuchFile, "Allocating -1 bytes..."},
        StatusCase{"FolderText", TestFile::Folder, kText, 2, kFolder, ""},
        StatusCase{"FolderForGit", TestFile::Folder, kGit, 2, kFolder, ""},
        StatusCase{"FolderLog", TestFile::Folder, kLog, 2, kFolder, "File too small or wrong size"},
        // A file of another format is no map in every mode but --log, which shows what the
        // window makes of it; git is given the reason as the file's text.
        StatusCase{"OtherSignatureText", TestFile::OtherSignature, kText, 2, kNoMap, ""},
        StatusCase{"OtherSignatureFields", TestFile::OtherSignature, kFields, 2, kNoMap, ""},
        StatusCase{"OtherSignatureForGit", TestFile::OtherSignature, kGit, 0, "",
                   "no map: " + kNoMap},
        StatusCase{"OtherSignatureFieldsForGit", TestFile::OtherSignature, kGitFields, 0, "",
                   "no map: " + kNoMap},
        StatusCase{"OtherSignatureLog", TestFile::OtherSignature, kLog, 0, "", "CRC OK"},
        StatusCase{"NotesText", TestFile::Notes, kText, 2, kNoMap, ""},
        StatusCase{"NotesFields", TestFile::Notes, kFields, 2, kNoMap, ""},
        StatusCase{"NotesForGit", TestFile::Notes, kGit, 0, "", "no map: " + kNoMap},
        StatusCase{"NotesFieldsForGit", TestFile::Notes, kGitFields, 0, "", "no map: " + kNoMap},
        StatusCase{"NotesLog", TestFile::Notes, kLog, 1, "", "CRC BAD"}),
    [](const testing::TestParamInfo<StatusCase>& param) { return std::string(param.param.name); });

// --log prints what the window's loader reports for the same file, line for line.
class DumpProgramLog : public testing::TestWithParam<TestFile> {};

TEST_P(DumpProgramLog, EqualsTheLoadersLog) {
    const std::string path = PathOf(GetParam());
    auto store = std::make_unique<tessary::Map>();
    RecordingObserver window;
    // The loader runs here in the test's own process, with the observer keeping its log; the
    // program is then given the same path.
    tessary::LoadMapFile(path, tessary::FileSharing::Exclusive, *store, window);
    // Two empty logs would be equal as well, so the loader must first have reported something,
    // even for a missing file.
    ASSERT_GE(window.log.size(), 6u);

    const ProgramRun run = RunDumpProgram({"--log", path});
    EXPECT_EQ(run.OutLines(), window.log);
    EXPECT_EQ(run.out.back(), '\n');
}

INSTANTIATE_TEST_SUITE_P(Files, DumpProgramLog,
                         testing::Values(TestFile::Good, TestFile::BadCrc, TestFile::Truncated,
                                         TestFile::CutShortGoodCrc, TestFile::TooSmall,
                                         TestFile::Empty, TestFile::Missing, TestFile::Folder,
                                         TestFile::OtherSignature, TestFile::Notes),
                         [](const testing::TestParamInfo<TestFile>& param) {
                             return NameOf(param.param);
                         });

// git hands textconv a temporary copy of each version, so the text must not depend on the
// file's name or place.
TEST(DumpProgram, TextDependsOnlyOnTheContent) {
    const std::vector<std::uint8_t> bytes = WriteMap(MixedMap());
    const std::string here = WriteTempFile("here.map", bytes);
    const std::string elsewhere = WriteTempFile("elsewhere-with-a-longer-name.map", bytes);
    // Both files hold the same bytes, so the outputs must be equal in each of the four modes, with
    // --textconv and without.
    for (const std::vector<std::string>& options : {kText, kGit, kFields, kGitFields}) {
        std::vector<std::string> first = options;
        first.push_back(here);
        std::vector<std::string> second = options;
        second.push_back(elsewhere);
        const ProgramRun a = RunDumpProgram(first);
        const ProgramRun b = RunDumpProgram(second);
        EXPECT_EQ(a.status, 0);
        EXPECT_EQ(a.out, b.out);
        if (options == kText || options == kGit) {
            EXPECT_EQ(a.OutLines(), ExpectedText(MixedMap(), bytes));
        } else {
            // Under --fields the header lines equal those of the plain text once WindowRowLinesOf
            // has converted them.
            EXPECT_EQ(WindowRowLinesOf(HeaderLinesOf(a.OutLines())),
                      HeaderLinesOf(ExpectedText(MixedMap(), bytes)));
            // Three sectors, three walls and two sprites, as the diffs of this map count them: 3 +
            // 3 + 2 = 8.
            EXPECT_EQ(RecordLinesOf(a.OutLines()).size(), 8u);
        }
        // One search serves for both runs, since their outputs were compared above and the longer
        // name, elsewhere, contains "here" too.
        EXPECT_EQ(a.out.find("here"), std::string::npos);
    }
}

TEST(DumpProgram, DiffStatusAndLines) {
    const MapRecipe base = MixedMap();
    MapRecipe resaved = base;
    // The revision count alone goes up, from 675 to 676. The diff prints that line but keeps
    // status 0, so saving a map again without an edit does not count as a difference.
    resaved.revisions = base.revisions + 1;
    MapRecipe edited = resaved;
    // Flipping the lowest bit of this byte turns 0x47 into 0x46 and lowers y by 256: 1229473606 -
    // 256 = 1229473350.
    edited.records[kWall][2].base[5] ^= 0x01;
    // Dropping the last sprite leaves sprite 0 in its place, so the diff by content has one
    // deletion and no move.
    edited.records[kSprite].pop_back();
    MapRecipe badCrc = base;
    badCrc.corruptCrc = true;
    const std::string a = WriteTempFile("diff-a.map", WriteMap(base));
    const std::string same = WriteTempFile("diff-resaved.map", WriteMap(resaved));
    const std::string changed = WriteTempFile("diff-edited.map", WriteMap(edited));
    const std::string damaged = WriteTempFile("diff-bad-crc.map", WriteMap(badCrc));

    // Records matched by content, then record k against record k.
    const ProgramRun unchanged = RunDumpProgram({"--diff", a, same});
    EXPECT_EQ(unchanged.status, 0);
    EXPECT_EQ(unchanged.err, "");
    EXPECT_EQ(unchanged.OutLines(),
              (std::vector<std::string>{
                  "A: " + a, "B: " + same, "MapRevisions: 675 -> 676",
                  "sector: 0 changed, 0 deleted, 0 inserted, 0 moved, 3 unchanged",
                  "wall: 0 changed, 0 deleted, 0 inserted, 0 moved, 3 unchanged",
                  "sprite: 0 changed, 0 deleted, 0 inserted, 0 moved, 2 unchanged"}));
    const ProgramRun unchangedByIndex = RunDumpProgram({"--diff", "--by-index", a, same});
    EXPECT_EQ(unchangedByIndex.status, 0);
    EXPECT_EQ(
        unchangedByIndex.OutLines(),
        (std::vector<std::string>{"A: " + a, "B: " + same, "MapRevisions: 675 -> 676",
                                  "sector: 0 of 3 records differ, 0 only in A, 0 only in B",
                                  "wall: 0 of 3 records differ, 0 only in A, 0 only in B",
                                  "sprite: 0 of 2 records differ, 0 only in A, 0 only in B"}));

    // Byte 5 is the second byte of y: 0x49484746 becomes 0x49484646.
    const ProgramRun matched = RunDumpProgram({"--diff", a, changed});
    EXPECT_EQ(matched.status, 1);
    EXPECT_EQ(matched.OutLines(),
              (std::vector<std::string>{
                  "A: " + a, "B: " + changed, "MapRevisions: 675 -> 676", "NumSprites: 2 -> 1",
                  "sector: 0 changed, 0 deleted, 0 inserted, 0 moved, 3 unchanged",
                  "wall: 1 changed, 0 deleted, 0 inserted, 0 moved, 2 unchanged",
                  "wall 2: y 1229473606 -> 1229473350",
                  "sprite: 0 changed, 1 deleted, 0 inserted, 0 moved, 1 unchanged",
                  "sprite A 1: deleted"}));
    for (const std::vector<std::string>& options :
         std::vector<std::vector<std::string>>{{"--diff", "--by-index"}, {"--diff", "--bytes"}}) {
        std::vector<std::string> arguments = options;
        arguments.push_back(a);
        arguments.push_back(changed);
        const ProgramRun edit = RunDumpProgram(arguments);
        SCOPED_TRACE(options.back());
        EXPECT_EQ(edit.status, 1);
        const std::vector<std::string> lines = edit.OutLines();
        // options[1] is the second word of either row. --bytes names the part of the record and
        // the offset in it, --by-index the field that the byte belongs to.
        const char* wallLine =
            options[1] == "--bytes" ? "wall 2: base 5" : "wall 2: y 1229473606 -> 1229473350";
        // Two sprites against one make a single pair, hence "0 of 1"; the sprite left over is
        // counted apart as only in A.
        for (const char* line :
             {"wall: 1 of 3 records differ, 0 only in A, 0 only in B", wallLine,
              "sprite: 0 of 1 records differ, 1 only in A, 0 only in B", "sprite 1: only in A"}) {
            EXPECT_EQ(std::ranges::count(lines, line), 1) << line << "\n" << edit.out;
        }
    }

    const ProgramRun crc = RunDumpProgram({"--diff", a, damaged});
    EXPECT_EQ(crc.status, 1) << "a bad CRC counts even where no record differs";
    EXPECT_EQ(std::ranges::count(crc.OutLines(), "B: CRC BAD"), 1) << crc.out;
}

// Records that only moved make two maps differ, as they do record by record: the exit status
// is the same whichever way the records are paired. --moves lists them.
TEST(DumpProgram, MovedRecordsDiffer) {
    const MapRecipe base = MixedMap();
    MapRecipe swapped = base;
    // Whole records change places with nothing in them altered, so matching by content sees two
    // moves, while comparing by index sees walls that differ.
    std::swap(swapped.records[kWall][0], swapped.records[kWall][2]);
    const std::string a = WriteTempFile("moves-a.map", WriteMap(base));
    const std::string b = WriteTempFile("moves-b.map", WriteMap(swapped));
    const std::vector<std::string> summary = {
        "sector: 0 changed, 0 deleted, 0 inserted, 0 moved, 3 unchanged",
        "wall: 0 changed, 0 deleted, 0 inserted, 2 moved, 1 unchanged",
        "sprite: 0 changed, 0 deleted, 0 inserted, 0 moved, 2 unchanged"};

    const ProgramRun counted = RunDumpProgram({"--diff", a, b});
    EXPECT_EQ(counted.status, 1);
    std::vector<std::string> expected = {"A: " + a, "B: " + b};
    expected.insert(expected.end(), summary.begin(), summary.end());
    EXPECT_EQ(counted.OutLines(), expected);

    const ProgramRun listed = RunDumpProgram({"--diff", "--moves", a, b});
    EXPECT_EQ(listed.status, 1);
    // end() - 1 is the sprite summary, so the two lines go in right after the wall summary they
    // belong to. The distance is B's index less A's: 2 - 0 = +2 and 0 - 2 = -2.
    expected.insert(expected.end() - 1,
                    {"wall A 0 = B 2, moved by +2", "wall A 2 = B 0, moved by -2"});
    EXPECT_EQ(listed.OutLines(), expected);

    EXPECT_EQ(RunDumpProgram({"--diff", "--by-index", a, b}).status, 1);
}

// Sprite 0 deleted by an editor that leaves the saved index of sprite 1, now sprite 0, as it
// was: the diffs leave index out unless asked, and then say what each number names.
TEST(DumpProgram, AllFieldsShowsWhatTheGameRewritesOnLoad) {
    MapRecipe older = MixedMap();
    SetField(older.records[kSprite][0], kSprite, RecordArea::Base, "index", 0);
    SetField(older.records[kSprite][1], kSprite, RecordArea::Base, "index", 1);
    MapRecipe newer = older;
    // Old sprite 1 comes to stand at place 0 with its saved index still 1, a place that map B,
    // left with one sprite, does not have.
    newer.records[kSprite].erase(newer.records[kSprite].begin());
    const std::string a = WriteTempFile("stale-a.map", WriteMap(older));
    const std::string b = WriteTempFile("stale-b.map", WriteMap(newer));
    // The size check keeps lines.end() - count from reaching before the start. A report that is
    // too short comes back whole and then fails the comparison.
    const auto lastLines = [](const ProgramRun& run, std::size_t count) {
        const std::vector<std::string> lines = run.OutLines();
        return lines.size() < count ? lines
                                    : std::vector<std::string>(lines.end() - count, lines.end());
    };

    // With index left out, the remaining sprite is the same in content, so it counts as moved from
    // 1 to 0 and not as changed.
    const ProgramRun kept = RunDumpProgram({"--diff", a, b});
    EXPECT_EQ(kept.status, 1);
    EXPECT_EQ(
        lastLines(kept, 2),
        (std::vector<std::string>{"sprite: 0 changed, 1 deleted, 0 inserted, 1 moved, 0 unchanged",
                                  "sprite A 0: deleted"}));
    // With index compared, the same pair counts as changed instead of moved. The number is 1 on
    // both sides; what differs is what it names: in A the sprite itself, in B no sprite.
    const ProgramRun all = RunDumpProgram({"--diff", "--all-fields", a, b});
    EXPECT_EQ(all.status, 1);
    EXPECT_EQ(lastLines(all, 3),
              (std::vector<std::string>{
                  "sprite: 1 changed, 1 deleted, 0 inserted, 0 moved, 0 unchanged",
                  "sprite A 1 = B 0: index 1 (itself) -> 1 (no sprite: this is B 0)",
                  "sprite A 0: deleted"}));

    const auto namesIndex = [](const std::string& line) {
        return line.find("index") != std::string::npos;
    };
    const std::vector<std::string> byIndex =
        RunDumpProgram({"--diff", "--by-index", a, b}).OutLines();
    const std::vector<std::string> byIndexAll =
        RunDumpProgram({"--diff", "--by-index", "--all-fields", a, b}).OutLines();
    // By index, A's sprite 0 with index 0 meets B's sprite 0 with index 1. That difference stays
    // unnamed until --all-fields asks for it, and then gives one line.
    EXPECT_EQ(std::ranges::count_if(byIndex, namesIndex), 0);
    EXPECT_EQ(std::ranges::count_if(byIndexAll, namesIndex), 1);
}

TEST(DumpProgram, DiffNamesEachFileThatCannotBeRead) {
    const std::string good = PathOf(TestFile::Good);
    const std::string missing = PathOf(TestFile::Missing);
    const std::string small = PathOf(TestFile::TooSmall);

    const ProgramRun secondMissing = RunDumpProgram({"--diff", good, missing});
    EXPECT_EQ(secondMissing.status, 2);
    EXPECT_EQ(secondMissing.out, "");
    EXPECT_EQ(secondMissing.err, "tessary-dump: " + missing + ": " + kNoSuchFile + "\n");

    // A failure on the first file does not end the run: the second is tried too, and the
    // complaints come in the order of the arguments.
    const ProgramRun both = RunDumpProgram({"--diff", small, missing});
    EXPECT_EQ(both.status, 2);
    EXPECT_EQ(both.ErrLines(),
              (std::vector<std::string>{"tessary-dump: " + small + ": " + kTooSmall,
                                        "tessary-dump: " + missing + ": " + kNoSuchFile}));
}

// Every diff refuses a file that is no map, on either side, naming it; nothing is printed.
TEST(DumpProgram, DiffRefusesFilesThatAreNoMaps) {
    const std::string good = PathOf(TestFile::Good);
    for (const TestFile file : {TestFile::OtherSignature, TestFile::Notes}) {
        const std::string noMap = PathOf(file);
        // --moves stands here for the diff that matches by content; the other two compare record k
        // with record k.
        for (const char* comparison : {"--moves", "--by-index", "--bytes"}) {
            for (const bool first : {true, false}) {
                SCOPED_TRACE(NameOf(file) + " " + comparison + (first ? " as A" : " as B"));
                const ProgramRun run = RunDumpProgram(
                    {"--diff", comparison, first ? noMap : good, first ? good : noMap});
                EXPECT_EQ(run.status, 2);
                EXPECT_EQ(run.out, "");
                EXPECT_EQ(run.err, "tessary-dump: " + noMap + ": " + kNoMap + "\n");
            }
        }
    }
}

// A file is no terminal, so a diff into one is coloured only when asked; on Windows too. The
// terminal's side is in terminal_colour_test.cpp.
TEST(DumpProgram, DiffIntoAFileIsColouredOnlyWhenAsked) {
    MapRecipe edited = MixedMap();
    edited.records[kSprite].pop_back();
    const std::string a = WriteTempFile("colour-a.map", WriteMap(MixedMap()));
    const std::string b = WriteTempFile("colour-b.map", WriteMap(edited));
    for (const auto& [colour, coloured] : std::vector<std::pair<std::string, bool>>{
             {"--color=auto", false}, {"--color=never", false}, {"--color=always", true}}) {
        SCOPED_TRACE(colour);
        const ProgramRun run = RunDumpProgram({"--diff", colour, a, b});
        EXPECT_EQ(run.status, 1);
        // The codes wrap the whole line: 31 is the terminal's red and the bare m resets it. Under
        // auto and never the line is printed without them, so the count is 0.
        EXPECT_EQ(std::ranges::count(run.OutLines(), "\x1b[31msprite A 1: deleted\x1b[m"),
                  coloured ? 1 : 0)
            << run.out;
        // Covers the rest of the output too: no escape byte may appear anywhere unless colour was
        // asked for.
        EXPECT_EQ(run.out.find('\x1b') != std::string::npos, coloured) << run.out;
    }
}

TEST(DumpProgram, HelpAndArgumentErrors) {
    const ProgramRun help = RunDumpProgram({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, tessary::dump::UsageText());
    EXPECT_EQ(help.err, "");

    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{}, "expected one map file, got 0"},
        {{"--bogus", PathOf(TestFile::Good)}, "unknown option '--bogus'"},
        {{"--diff", PathOf(TestFile::Good)}, "expected two map files, got 1"},
    };
    for (const auto& [arguments, message] : cases) {
        SCOPED_TRACE(message);
        const ProgramRun run = RunDumpProgram(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        // An error in the arguments ends with a pointer to the help; an error about a file names
        // the path and has no such ending.
        EXPECT_EQ(run.err, "tessary-dump: " + message + " (see tessary-dump --help)\n");
    }
}

// --version prints the project's version, whatever else is given but --help, which wins.
TEST(DumpProgram, VersionIsTheProjects) {
    const std::string version = "tessary-dump " + std::string(tessary::kVersion) + "\n";
    const std::string usage(tessary::dump::UsageText());
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--version"}, version},
        {{"--check", "--version", PathOf(TestFile::Good)}, version},
        {{"--version", "--help"}, usage},
        {{"-h", "--version"}, usage},
    };
    for (const auto& [arguments, out] : cases) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        const ProgramRun run = RunDumpProgram(arguments);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, out);
        EXPECT_EQ(run.err, "");
    }
    // An empty text has no wrong character in it, so the next check alone would let it pass.
    EXPECT_FALSE(tessary::kVersion.empty());
    EXPECT_EQ(tessary::kVersion.find_first_not_of("0123456789."), std::string_view::npos);
}

TEST(DumpProgram, OutputThatCannotBeWrittenIsAnError) {
    // /dev/full is a device on Linux that refuses writes as a full disk would; a system without it
    // skips the test.
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
    // The map is good, so the output is what fails. Buffered output may fail as late as its last
    // flush, so the status can be settled only after that.
    const ProgramRun run = RunDumpProgram({PathOf(TestFile::Good)}, "/dev/full");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "tessary-dump: cannot write the output\n");
}

}  // namespace
}  // namespace testmap
