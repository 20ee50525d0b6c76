// LOAD through the open dialog: the log word for word, the header list, the kinds that can be
// chosen, and a refused file.
#include <cstdio>

#include "window_driver.h"

#include <shlobj.h>

namespace testmap {
namespace {

using Loading = Win32Window;

// The lines the log opens with for any file that could be read, refused later or not. The path
// comes first, which is why other tests find the loaded file at LogLines().front().
std::vector<std::string> ReadingLines(const std::string& path, long long size, long long read) {
    return {path, "Allocating " + std::to_string(size) + " bytes...", "Allocated.", "Reading...",
            "Reading of " + std::to_string(read) + " bytes done."};
}

// Takes the file's last four bytes as a little-endian number: an end of 78 56 34 12 gives "CRC =
// 12345678". The file must hold at least four bytes, or the indexes wrap below zero.
std::string CrcLine(const std::vector<std::uint8_t>& file) {
    const std::size_t end = file.size();
    char hex[16];
    // The top byte is made unsigned before its shift, because a byte of 0x80 or more moved up 24
    // bits does not fit a signed int.
    std::snprintf(
        hex, sizeof hex, "%08X",
        static_cast<unsigned>(file[end - 4] | (file[end - 3] << 8) | (file[end - 2] << 16)) |
            (static_cast<unsigned>(file[end - 1]) << 24));
    return std::string("CRC = ") + hex;
}

TEST_F(Loading, AGoodMapIsLoggedFilledIntoTheHeaderListAndEnablesItsKinds) {
    // No walls, so that one kind has to stay disabled between two enabled ones, and a negative
    // revision number, so that the list has to show it signed.
    MapRecipe recipe = PlainMapWith(2, 0, 3);
    recipe.revisions = -5;
    const auto file = WriteMap(recipe);
    const std::string path = WriteTempFile("good-window.map", file);
    Load(2, path);

    std::vector<std::string> expected = ReadingLines(path, static_cast<long long>(file.size()),
                                                     static_cast<long long>(file.size()));
    for (const std::string line : {"XORing...", "4 bytes left."}) {
        expected.push_back(line);
    }
    expected.push_back(CrcLine(file));
    expected.push_back("CRC OK");
    expected.push_back("XORing done.");
    EXPECT_EQ(LogLines(), expected);
    // Row 5 is the recipe's revisions and rows 6 to 8 are its sector, wall and sprite counts.
    EXPECT_EQ(Column(L"ListView2_Header"), (std::vector<std::string>{"", "", "", "", "", "-5", "2",
                                                                     "0", "3", "60", "24", "56"}));
    EXPECT_EQ(Column(L"ListView1_Header"), std::vector<std::string>(12)) << "panel 1 untouched";
    EXPECT_EQ(Text(L"StatusBar2"), path);
    EXPECT_TRUE(IsWindowEnabled(Control(L"Button2_RELOAD")));
    EXPECT_FALSE(IsWindowEnabled(Control(L"Button1_RELOAD")));
    EXPECT_TRUE(IsWindowEnabled(Control(L"RadioButton2_Sector")));
    EXPECT_FALSE(IsWindowEnabled(Control(L"RadioButton2_Wall")));
    EXPECT_TRUE(IsWindowEnabled(Control(L"RadioButton2_Sprite")));
    EXPECT_EQ(SendMessageW(Control(L"Gauge1_Total"), tessary::win32::kGaugeGetPercent, 0, 0), 0)
        << "the gauge is back at zero after a load";
    for (const wchar_t* bar : {L"ProgressBar2", L"ProgressBar3", L"ProgressBar4"}) {
        EXPECT_EQ(SendMessageW(Control(bar), PBM_GETPOS, 0, 0), 0);
    }
    EXPECT_EQ(Text(L"RichEdit2_Base"), "") << "LOAD does not draw a record before a kind is chosen";
}

TEST_F(Loading, ARefusedFileIsLoggedAndChangesNothingShown) {
    // A good map with a wall on show comes first, so that the refusal has something to leave
    // alone.
    LoadMap(1, PlainMapWith(1, 2, 0), "kept.map");
    ChooseKind(1, L"Wall");
    const std::string shown = Text(L"RichEdit1_Base");
    ASSERT_FALSE(shown.empty());

    const std::string small = WriteTempFile("small.map", std::vector<std::uint8_t>(171, 0));
    Load(1, small);
    // The refusal comes after the reading lines: the file is read whole before its size is judged,
    // and the log is replaced even though the map is kept.
    std::vector<std::string> expected = ReadingLines(small, 171, 171);
    expected.push_back("File too small or wrong size");
    EXPECT_EQ(LogLines(), expected);
    EXPECT_EQ(Text(L"RichEdit1_Base"), shown);
    EXPECT_EQ(Cell(L"ListView1_Header", 7), "2");
    EXPECT_EQ(Text(L"StatusBar1"), small) << "the status bar names the file asked for";

    // chosen_ is the file the open dialog answers with; empty, it stands for a cancel.
    chosen_.reset();
    Click(L"Button1_LOAD");
    EXPECT_EQ(LogLines(), expected) << "a cancelled dialog loads nothing";
}

TEST_F(Loading, CtrlOAndF5LoadAndReloadThePanelHoldingTheFocus) {
    SetFocus(Control(L"RichEdit1_Base"));
    PressWindowKey(VK_F5);
    Pump();
    EXPECT_EQ(Text(L"Memo1"), "") << "F5 does nothing while RELOAD is disabled";

    const std::string first = LoadMap(2, PlainMapWith(1, 0, 0), "first.map");
    ChooseKind(2, L"Sector");
    const std::string second = WriteTempFile("second.map", WriteMap(PlainMapWith(0, 1, 0)));
    // Has to be set before the key is pressed, since the dialog takes its answer from here. Panel
    // 2 already holds first.map, so a load into the wrong panel would show in its status bar.
    chosen_ = second;
    SetFocus(Control(L"RichEdit1_Base"));
    PressWindowKey('O', VK_CONTROL);
    Pump();
    EXPECT_EQ(LogLines().front(), second);
    EXPECT_EQ(Text(L"StatusBar1"), second);
    EXPECT_EQ(Text(L"StatusBar2"), first);

    SetFocus(Control(L"RichEdit2_Base"));
    PressWindowKey(VK_F5);
    Pump();
    EXPECT_EQ(LogLines().front(), first) << "F5 reloads panel 2's own file";
    EXPECT_EQ(Text(L"StatusBar1"), second);

    MSG unrelated{GetFocus(), WM_KEYDOWN, 'O', 1, 0, {0, 0}};
    EXPECT_FALSE(window_->TranslateKeys(unrelated)) << "O without Ctrl is no key of the window";
}

TEST_F(Loading, FileNamesOutsideAsciiLoad) {
    // Neither code page 1251 nor 1252 holds both the Cyrillic letters and the é, so passing the
    // name through either would lose part of it.
    const std::string path = LoadMap(1, PlainMapWith(1, 0, 0), "карта é.map");
    EXPECT_EQ(LogLines().front(), path);
    EXPECT_EQ(LogLines().back(), "XORing done.");
    EXPECT_EQ(Text(L"StatusBar1"), path);
    EXPECT_TRUE(IsWindowEnabled(Control(L"RadioButton1_Sector")));
}

// What Explorer hands a window for a drop of these files.
HDROP DropOf(const std::vector<std::wstring>& files) {
    // Each name takes its length plus a closing null, and the list one more null at its end: names
    // of 3 and 5 characters need 1 + 4 + 6 = 11.
    std::size_t characters = 1;
    for (const std::wstring& file : files) {
        characters += file.size() + 1;
    }
    // GHND zero-fills the block, which supplies the list's last null: the loop below writes only
    // the one after each name.
    HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + characters * sizeof(wchar_t));
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    // pFiles is the distance in bytes from the start of the structure to the first name, and fWide
    // says the names are wchar_t.
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    auto* names = reinterpret_cast<wchar_t*>(reinterpret_cast<BYTE*>(drop) + sizeof(DROPFILES));
    for (const std::wstring& file : files) {
        names = std::copy(file.begin(), file.end(), names);
        *names++ = L'\0';
    }
    GlobalUnlock(memory);
    // The HDROP is the memory handle itself. Nothing here frees it; by the shell's convention the
    // window that receives the drop does, with DragFinish, so each message needs a block of its
    // own.
    return static_cast<HDROP>(memory);
}

// One file dropped onto a panel loads there, as LOAD with that file chosen; several files or a
// folder are refused and change nothing.
TEST_F(Loading, AFileDroppedOntoAPanelLoadsThere) {
    const std::string path = WriteTempFile("dropped.map", WriteMap(PlainMapWith(1, 3, 0)));
    const std::wstring wide = tessary::win32::Wide(path);
    const std::wstring folder = wide.substr(0, wide.find_last_of(L'\\'));
    // The refused drops go first, while the log and status bar are still empty, so any load they
    // started would show. The first names a loadable file twice, so only the number of files can
    // be the reason to refuse it.
    for (const std::vector<std::wstring>& refused :
         {std::vector<std::wstring>{wide, wide}, std::vector<std::wstring>{folder}}) {
        SendMessageW(Control(L"Panel2"), WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf(refused)),
                     0);
        EXPECT_EQ(Text(L"Memo1"), "");
        EXPECT_EQ(Text(L"StatusBar2"), "");
    }

    // SendMessageW returns once the panel has handled the drop, so the results can be read
    // straight away.
    SendMessageW(Control(L"Panel2"), WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf({wide})), 0);
    EXPECT_EQ(LogLines().back(), "XORing done.");
    EXPECT_EQ(Text(L"StatusBar2"), path);
    EXPECT_EQ(Cell(L"ListView2_Header", 7), "3");
    EXPECT_EQ(Text(L"StatusBar1"), "") << "panel 1 untouched";
    chosen_.reset();
    Click(L"Button1_LOAD");
    EXPECT_EQ(Text(L"StatusBar1"), "") << "a cancelled dialog loads nothing";
}

}  // namespace
}  // namespace testmap
