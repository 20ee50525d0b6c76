/*
 * Reads the same files through the window fixture and through the program's --log, and requires
 * equal lines in equal order. The window's log serves as the expectation, so no wording is fixed
 * here.
 */
#include "program_runner.h"
#include "window_fixture.h"

namespace testmap {
namespace {

class DumpLog : public WindowFixture {};

// tessary-dump --log prints the lines the window's log shows for a LOAD of the same file.
TEST_F(DumpLog, EqualsTheWindowsLogLineForLine) {
    MapRecipe badCrc = MapWith(2, 3, 4);
    badCrc.corruptCrc = true;
    auto truncated = WriteMap(MapWith(1, 2, 3));
    // Cuts the last 30 bytes, so the file ends before its contents do.
    truncated.resize(truncated.size() - 30);
    // This file exists only to supply a path: adding ".missing" names a neighbour that was not
    // written.
    const std::string present = WriteTempFile("present.map", WriteMap(MapWith(1, 0, 0)));
    const std::vector<std::pair<const char*, std::string>> files = {
        {"good", WriteTempFile("log-good.map", WriteMap(MapWith(3, 5, 7)))},
        {"bad CRC", WriteTempFile("log-bad.map", WriteMap(badCrc))},
        {"truncated", WriteTempFile("log-cut.map", truncated)},
        {"too small", WriteTempFile("log-small.map", std::vector<std::uint8_t>(100, 1))},
        {"missing", present + ".missing"},
    };
    for (const auto& [what, path] : files) {
        SCOPED_TRACE(what);
        ReadMap(1, path);
        std::vector<std::string> windowLines;
        for (const QString& line : Log()) {
            // The whole log is compared, so it must hold no lines left from the previous file.
            windowLines.push_back(line.toStdString());
        }
        EXPECT_EQ(RunDumpProgram({"--log", path}).OutLines(), windowLines);
    }
}

}  // namespace
}  // namespace testmap
