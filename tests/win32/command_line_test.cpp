// tessary.exe A.map [B.map]: the command line split as Windows splits it, with every character
// of a file name, and the maps loaded into panel 1 and 2 as LOAD loads a chosen file.
#include <filesystem>

#include "mapfile/utf8_path.h"
#include "win32/command_line.h"
#include "window_driver.h"

namespace testmap {
namespace {

using CommandLine = Win32Window;

TEST(CommandLineArguments, AreSplitAsWindowsSplitsThemAndKeepEveryCharacter) {
    struct Case {
        const wchar_t* line;
        std::vector<std::string> arguments;
    };
    // The program's own name is left out of the result, so a line with nothing after it gives an
    // empty list. Quotes keep a path with spaces whole, and the three spaces before b.map part two
    // arguments without making empty ones between them.
    const Case cases[] = {
        {L"tessary.exe", {}},
        {L"\"C:\\Program Files\\Tessary\\tessary.exe\" a.map", {"a.map"}},
        {L"tessary.exe \"C:\\maps\\карта.map\" \"D:\\niveau é.map\"",
         {"C:\\maps\\карта.map", "D:\\niveau é.map"}},
        {L"tessary.exe C:/maps/e1m1.map   b.map", {"C:/maps/e1m1.map", "b.map"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(tessary::win32::Utf8(c.line));
        EXPECT_EQ(tessary::win32::CommandLineArguments(c.line), c.arguments);
    }
}

TEST_F(CommandLine, TwoMapsLoadIntoPanelOneAndTwoAsLoadLoadsThem) {
    const std::string a = WriteTempFile("карта-a.map", WriteMap(PlainMapWith(2, 7, 1)));
    const std::string b = WriteTempFile("command-b.map", WriteMap(PlainMapWith(3, 9, 4)));
    const std::vector<std::string> files = {a, b};
    window_->OpenFiles(files);
    Pump();

    EXPECT_EQ(Text(L"StatusBar1"), a);
    EXPECT_EQ(Text(L"StatusBar2"), b);
    // The two maps differ in each count, so maps swapped between the panels would fail here.
    const std::vector<std::string> counts[] = {{"2", "7", "1"}, {"3", "9", "4"}};
    for (int panel : {1, 2}) {
        SCOPED_TRACE(panel);
        const auto header = Column(Named(L"ListView#_Header", panel));
        // The slice below needs at least nine rows, so a shorter list has to stop the test first.
        // Rows 6 to 8 hold the counts given to PlainMapWith, 2, 7 and 1 for panel 1.
        ASSERT_EQ(header.size(), 12U);
        EXPECT_EQ(std::vector<std::string>(header.begin() + 6, header.begin() + 9),
                  counts[panel - 1]);
        EXPECT_TRUE(IsWindowEnabled(Control(Named(L"Button#_RELOAD", panel))));
    }
    EXPECT_EQ(LogLines().front(), b) << "the log shows the last load, panel 2's";
    EXPECT_EQ(LogLines().back(), "XORing done.");
}

TEST_F(CommandLine, AMissingFileIsToldAsLoadTellsIt) {
    const std::string missing = TempFolder() + "\\not-there.map";
    ASSERT_FALSE(std::filesystem::exists(tessary::PathFromUtf8(missing)));
    Load(1, missing);
    const std::vector<std::string> byLoad = LogLines();
    const std::string statusByLoad = Text(L"StatusBar1");
    // Ties the recorded log to a refusal; without this, two loads that both ended some other way
    // would still compare equal below.
    ASSERT_EQ(byLoad.back(), "File too small or wrong size");

    // A new window starts with an empty log and status bar, so what the comparisons find can only
    // come from OpenFiles. make_unique builds it before the assignment destroys the old one, so
    // both exist for a moment.
    window_ = std::make_unique<tessary::win32::MainWindow>(GetModuleHandleW(nullptr));
    ShowWindow(window_->Handle(), SW_SHOWNORMAL);
    Pump();
    const std::vector<std::string> files = {missing};
    window_->OpenFiles(files);
    Pump();
    EXPECT_EQ(LogLines(), byLoad);
    EXPECT_EQ(Text(L"StatusBar1"), statusByLoad);
    EXPECT_EQ(Column(L"ListView1_Header"), std::vector<std::string>(12)) << "nothing was loaded";
}

TEST_F(CommandLine, NoFilesLeaveTheWindowAsItStarts) {
    window_->OpenFiles({});
    Pump();
    EXPECT_EQ(Text(L"Memo1"), "");
    // RELOAD stays disabled as long as its panel has been given no file to read again.
    for (int panel : {1, 2}) {
        EXPECT_EQ(Text(Named(L"StatusBar#", panel)), "");
        EXPECT_FALSE(IsWindowEnabled(Control(Named(L"Button#_RELOAD", panel))));
    }
}

}  // namespace
}  // namespace testmap
