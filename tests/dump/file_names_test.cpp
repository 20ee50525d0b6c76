#include <gtest/gtest.h>

#include <filesystem>

#include "dump_test_maps.h"
#include "mapfile/utf8_path.h"

// File names reach tessary-dump in UTF-8 on every platform: names outside ASCII open, and
// the text and the messages name the file exactly as it was given. On Windows a path may also
// start with a drive letter and use backslashes or forward slashes.
namespace testmap {
namespace {

using tessary::PathFromUtf8;
using tessary::Utf8FromPath;

// Makes a folder the working folder while it lives, so that relative names reach the program.
class WorkingFolder {
  public:
    explicit WorkingFolder(const std::filesystem::path& folder)
        : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~WorkingFolder() { std::filesystem::current_path(previous_); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

  private:
    std::filesystem::path previous_;
};

enum class Form {
    Absolute,       // as the system gives it: on Windows "C:\folder\name.map"
    Relative,       // from the working folder, with the system's separator
    ForwardSlashes  // Windows only: "C:/folder/name.map"
};

struct NameCase {
    const char* label;
    std::string name;  // under the test folder, UTF-8
    Form form;

    friend void PrintTo(const NameCase& c, std::ostream* out) { *out << c.label; }
};

std::string Argument(const std::string& absolute, const std::filesystem::path& workingFolder,
                     Form form) {
    switch (form) {
        case Form::Absolute:
            return absolute;
        case Form::Relative:
            return Utf8FromPath(PathFromUtf8(absolute).lexically_relative(workingFolder));
        case Form::ForwardSlashes: {
            std::string forward = absolute;
            std::ranges::replace(forward, '\\', '/');
            return forward;
        }
    }
    return {};
}

class DumpFileNames : public testing::TestWithParam<NameCase> {};

TEST_P(DumpFileNames, OpenAndAreNamedAsGiven) {
    const NameCase& c = GetParam();
    const std::vector<std::uint8_t> bytes = WriteMap(MixedMap());
    const std::string absolute = WriteTempFile("names/" + c.name, bytes);
    const std::string reference = WriteTempFile("names/reference.map", bytes);
    const std::filesystem::path folder = PathFromUtf8(reference).parent_path();
    const WorkingFolder working(folder);
    const std::string path = Argument(absolute, folder, c.form);
    if (c.form == Form::Relative) {
        ASSERT_FALSE(PathFromUtf8(path).is_absolute()) << path;
    }
#ifdef _WIN32
    if (c.form == Form::Absolute) {
        ASSERT_TRUE(path.size() > 3 && path[1] == ':' && path[2] == '\\') << path;
    }
#endif

    const ProgramRun text = RunDumpProgram({path});
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(text.err, "");
    EXPECT_EQ(text.OutLines(), ExpectedText(MixedMap(), bytes));

    const ProgramRun log = RunDumpProgram({"--log", path});
    EXPECT_EQ(log.status, 0);
    ASSERT_FALSE(log.OutLines().empty());
    EXPECT_EQ(log.OutLines().front(), path) << "the log's first line names the file";

    const ProgramRun diff = RunDumpProgram({"--diff", path, reference});
    EXPECT_EQ(diff.status, 0) << diff.out;
    EXPECT_TRUE(diff.out.starts_with("A: " + path + "\nB: " + reference + "\n")) << diff.out;

    const std::string missing = path + "-нет.map";
    const ProgramRun absent = RunDumpProgram({missing});
    EXPECT_EQ(absent.status, 2);
    EXPECT_EQ(absent.out, "");
    EXPECT_EQ(absent.err,
              "tessary-dump: " + missing + ": cannot be opened: No such file or directory\n");
}

std::vector<NameCase> NameCases() {
    std::vector<NameCase> cases = {
        {"Cyrillic", "карта.map", Form::Absolute},
        {"AccentAndBlank", "niveau é.map", Form::Absolute},
        {"FolderOutsideAscii", "cartes été/地図.map", Form::Absolute},
        {"RelativeWithFolder", "cartes été/niveau é.map", Form::Relative},
    };
#ifdef _WIN32
    cases.push_back({"DriveAndForwardSlashes", "cartes été/карта.map", Form::ForwardSlashes});
#endif
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Names, DumpFileNames, testing::ValuesIn(NameCases()),
                         [](const testing::TestParamInfo<NameCase>& param) {
                             return std::string(param.param.label);
                         });

}  // namespace
}  // namespace testmap
