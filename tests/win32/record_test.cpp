// A kind chosen and a record shown: its bytes in the hex boxes, the spin edit choosing the
// record, the cells that differ from the other panel's red, and the selection rows.
#include "window_driver.h"
#include "worked_cell_tips.h"
#include "worked_selections.h"

namespace testmap {
namespace {

using Records = Win32Window;

constexpr COLORREF kRed = RGB(255, 0, 0);

TEST_F(Records, AKindShowsItsRecordsBytesAndCaptions) {
    MapRecipe recipe = PlainMapWith(2, 3, 0);
    recipe.records[kSector][1] = MakeRecord(kSector, 0x70, 0, 0x90, 60);
    LoadMap(1, recipe, "kinds.map");

    ChooseKind(1, L"Wall");
    EXPECT_EQ(Text(L"RichEdit1_Base"), Hex(recipe.records[kWall][0].base));
    EXPECT_EQ(Text(L"RichEdit1_Extra"), "-1") << "a record without extra shows its index";
    EXPECT_EQ(Text(L"Label1Base"), "Base: 32 (0x20) bytes");
    EXPECT_EQ(Text(L"Label1Extra"), "Extra: 23 (0x17) bytes");
    EXPECT_EQ(Text(L"SpinEdit1"), "0");
    EXPECT_TRUE(IsWindowEnabled(Control(L"SpinEdit1")));
    EXPECT_EQ(SendMessageW(Control(L"RadioButton1_Wall"), BM_GETCHECK, 0, 0), BST_CHECKED);

    ChooseKind(1, L"Sector");
    EXPECT_EQ(SendMessageW(Control(L"RadioButton1_Wall"), BM_GETCHECK, 0, 0), BST_UNCHECKED)
        << "one kind at a time";
    EXPECT_EQ(Text(L"Label1Base"), "Base: 40 (0x28) bytes");
    Retype(L"SpinEdit1", L"1");
    EXPECT_EQ(Text(L"SpinEdit1"), "1");
    EXPECT_EQ(Text(L"RichEdit1_Base"), Hex(recipe.records[kSector][1].base));
    EXPECT_EQ(Text(L"RichEdit1_Extra"), Hex(recipe.records[kSector][1].extra));
    EXPECT_EQ(Text(L"RichEdit2_Base"), "") << "the other panel shows nothing";
}

TEST_F(Records, TheSpinEditStepsThroughTheRecords) {
    const MapRecipe recipe = PlainMapWith(0, 4, 0);
    LoadMap(2, recipe, "steps.map");
    ChooseKind(2, L"Wall");
    struct Step {
        WPARAM key;
        const char* index;
    };
    for (const Step step : {Step{VK_UP, "1"}, Step{VK_UP, "2"}, Step{VK_DOWN, "1"},
                            Step{VK_UP, "2"}, Step{VK_UP, "3"}, Step{VK_UP, "3"}}) {
        PressKey(L"SpinEdit2", step.key);
        EXPECT_EQ(Text(L"SpinEdit2"), step.index);
        EXPECT_EQ(Text(L"RichEdit2_Base"),
                  Hex(recipe.records[kWall][static_cast<std::size_t>(std::stoi(step.index))].base));
        EXPECT_EQ(GetFocus(), Control(L"SpinEdit2")) << "a key keeps the focus in the spin edit";
    }
}

// What the typed text names, read from the spin edit however long the text grows.
TEST_F(Records, TheTypedIndexShowsTheRecordItNames) {
    const MapRecipe recipe = PlainMapWith(0, 4, 0);
    LoadMap(1, recipe, "typed.map");
    ChooseKind(1, L"Wall");
    struct Typed {
        std::wstring text;
        std::size_t shown;
    };
    const std::vector<Typed> cases = {
        {L"2", 2},
        {L"+1", 1},
        {L"9", 3},
        {L"x", 0},
        {std::wstring(40, L'0') + L"2", 2},
        {L"3" + std::wstring(40, L'0'), 0},
    };
    for (const Typed& typed : cases) {
        Retype(L"SpinEdit1", typed.text);
        EXPECT_EQ(Text(L"RichEdit1_Base"), Hex(recipe.records[kWall][typed.shown].base))
            << tessary::win32::Utf8(typed.text);
    }
}

TEST_F(Records, BytesThatDifferFromTheOtherPanelAreRed) {
    MapRecipe left = PlainMapWith(0, 0, 1);
    MapRecipe right = left;
    const std::vector<int> changed = {0, 5, 43};
    for (int offset : changed) {
        right.records[kSprite][0].base.at(static_cast<std::size_t>(offset)) ^= 0x5A;
    }
    LoadMap(1, left, "left.map");
    LoadMap(2, right, "right.map");
    ChooseKind(1, L"Sprite");
    for (int offset = 0; offset < 44; ++offset) {
        EXPECT_NE(ColourAt(L"RichEdit1_Base", 3 * offset), kRed) << "nothing to compare yet";
    }
    ChooseKind(2, L"Sprite");
    EXPECT_EQ(Trimmed(Text(L"RichEdit2_Base")), Hex(right.records[kSprite][0].base));
    for (int panel : {1, 2}) {
        for (int offset = 0; offset < 44; ++offset) {
            const bool differs = std::find(changed.begin(), changed.end(), offset) != changed.end();
            for (int digit : {0, 1}) {
                EXPECT_EQ(ColourAt(Named(L"RichEdit#_Base", panel), 3 * offset + digit) == kRed,
                          differs)
                    << "panel " << panel << ", byte " << offset;
            }
        }
    }
}

// Ctrl+F3 and Ctrl+Shift+F3 step both panels to the next and the previous index whose records
// differ, from the panel holding the focus, which keeps it.
TEST_F(Records, CtrlF3StepsBothPanelsToTheNextDifference) {
    const MapRecipe first = PlainMapWith(0, 5, 0);
    MapRecipe second = first;
    second.records[kWall][1] = MakeRecord(kWall, 0x71, -1);
    second.records[kWall][3] = MakeRecord(kWall, 0x73, -1);
    LoadMap(1, first, "f3-a.map");
    LoadMap(2, second, "f3-b.map");
    ChooseKind(1, L"Wall");
    ChooseKind(2, L"Wall");
    SetFocus(Control(L"SpinEdit1"));

    const std::vector<std::pair<BYTE, std::string>> steps = {
        {0, "1"}, {0, "3"}, {0, "3"}, {VK_SHIFT, "1"}, {VK_SHIFT, "1"}};
    for (const auto& [modifier, index] : steps) {
        PressWindowKey(VK_F3, VK_CONTROL, modifier);
        EXPECT_EQ(Text(L"SpinEdit1"), index);
        EXPECT_EQ(Text(L"SpinEdit2"), index);
        EXPECT_EQ(GetFocus(), Control(L"SpinEdit1"));
    }
}

TEST_F(Records, ASelectionSnapsToCellsAndShowsItsValues) {
    for (const WorkedSelection& worked : WorkedSelections()) {
        MapRecipe recipe = PlainMapWith(1, 0, 0);
        std::copy(worked.bytes.begin(), worked.bytes.end(),
                  recipe.records[kSector][0].base.begin());
        LoadMap(1, recipe, "worked.map");
        ChooseKind(1, L"Sector");
        // Elsewhere first, so that even a caret at 0 is a move of the selection.
        Select(L"RichEdit1_Base", 6, 2);
        Select(L"RichEdit1_Base", 0, worked.cells == 0 ? 0 : 3 * worked.cells - 1);
        std::vector<std::string> rows(worked.rows.begin(), worked.rows.end());
        EXPECT_EQ(Column(L"ListView1"), rows) << Hex(worked.bytes);
    }
}

TEST_F(Records, SelectionsSnapToWholeCells) {
    LoadMap(1, PlainMapWith(0, 0, 1), "snapping.map");
    ChooseKind(1, L"Sprite");
    struct Case {
        int start, length;
        int snappedStart, snappedLength;
    };
    const Case cases[] = {
        {9, 0, 9, 0},     {10, 0, 9, 0}, {11, 0, 12, 0},  // carets at 3k, 3k + 1, 3k + 2
        {9, 1, 9, 0},                                     // one character
        {9, 2, 9, 2},     {9, 3, 9, 2},                   // a cell's digits; a cell with its blank
        {0, 14, 0, 14},                                   // five cells
        {4, 6, 3, 5},                                     // from inside one cell into the third's
        {131, 0, 131, 0},  // after the last cell: the box keeps the end of its text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.start << " length " << c.length);
        Select(L"RichEdit1_Base", c.start, c.length);
        EXPECT_EQ(SelectionOf(L"RichEdit1_Base"),
                  (std::pair<int, int>{c.snappedStart, c.snappedLength}));
        EXPECT_EQ(Cell(L"ListView1", 0).substr(0, 5), "Offs:");
    }
}

// Right, Left, Shift+Right and Shift+Left move and select by whole bytes, as in the Qt window;
// the panel snaps what they leave to cells, as it snaps any selection.
TEST_F(Records, ArrowsStepWholeCells) {
    LoadMap(1, PlainMapWith(0, 0, 1), "arrows.map");
    ChooseKind(1, L"Sprite");
    struct Case {
        const char* name;
        int start, length;
        WPARAM key;
        bool shift;
        int afterStart, afterLength;
    };
    const Case cases[] = {
        {"Right steps a cell", 6, 0, VK_RIGHT, false, 9, 0},
        {"Left steps a cell", 6, 0, VK_LEFT, false, 3, 0},
        {"Left at the start", 0, 0, VK_LEFT, false, 0, 0},
        {"Right stops at the end", 129, 0, VK_RIGHT, false, 131, 0},
        {"Right leaves a selection after its last cell", 6, 5, VK_RIGHT, false, 12, 0},
        {"Left leaves a selection at its start", 6, 5, VK_LEFT, false, 6, 0},
        {"Shift+Right selects a cell", 6, 0, VK_RIGHT, true, 6, 2},
        {"Shift+Right extends a selection", 6, 5, VK_RIGHT, true, 6, 8},
        {"Shift+Right stops at the end", 6, 122, VK_RIGHT, true, 6, 125},
        {"Shift+Left shrinks", 6, 5, VK_LEFT, true, 6, 2},
        {"Shift+Left to a caret", 6, 2, VK_LEFT, true, 6, 0},
        {"Shift+Left on a caret", 6, 0, VK_LEFT, true, 6, 0},
    };
    HWND box = Control(L"RichEdit1_Base");
    SetFocus(box);
    BYTE state[256] = {};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Select(L"RichEdit1_Base", c.start, c.length);
        ASSERT_EQ(SelectionOf(L"RichEdit1_Base"), (std::pair<int, int>{c.start, c.length}));
        GetKeyboardState(state);
        state[VK_SHIFT] = c.shift ? 0x80 : 0;
        SetKeyboardState(state);
        SendMessageW(box, WM_KEYDOWN, c.key, 1);
        SendMessageW(box, WM_KEYUP, c.key, 0xC0000001);
        state[VK_SHIFT] = 0;
        SetKeyboardState(state);
        Pump();
        EXPECT_EQ(SelectionOf(L"RichEdit1_Base"),
                  (std::pair<int, int>{c.afterStart, c.afterLength}));
        EXPECT_EQ(Cell(L"ListView1", 0).substr(0, 5), "Offs:");
    }
}

TEST_F(Records, TheSelectionStaysWhenTheIndexChanges) {
    const MapRecipe recipe = PlainMapWith(0, 3, 0);
    LoadMap(1, recipe, "kept-selection.map");
    ChooseKind(1, L"Wall");
    Select(L"RichEdit1_Base", 6, 5);
    ASSERT_EQ(SelectionOf(L"RichEdit1_Base"), (std::pair<int, int>{6, 5}));
    Retype(L"SpinEdit1", L"2");
    EXPECT_EQ(Text(L"RichEdit1_Base"), Hex(recipe.records[kWall][2].base));
    EXPECT_EQ(SelectionOf(L"RichEdit1_Base"), (std::pair<int, int>{6, 5}));
    EXPECT_EQ(Cell(L"ListView1", 0), "Offs: 2 (0x02) Len: 2 (0x02) ");
    EXPECT_EQ(Cell(L"ListView1", 2), std::to_string(recipe.records[kWall][2].base[2]));
}

// Stepping panel 1 writes panel 2's documents again, here unchanged each time. Panel 2's box
// then shows what reading its document again shows: the caret at 0 wherever the user had
// selected, the differing cells red, and the document's own font after the window's font
// changed.
TEST_F(Records, TheOtherPanelShowsItsDocumentAsReadAgainAtEachStep) {
    MapRecipe left = PlainMapWith(0, 0, 2);
    left.records[kSprite][1] = left.records[kSprite][0];
    MapRecipe right = left;
    right.records[kSprite][0].base.at(5) ^= 0x5A;
    LoadMap(1, left, "same-left.map");
    LoadMap(2, right, "same-right.map");
    ChooseKind(1, L"Sprite");
    ChooseKind(2, L"Sprite");
    HWND box = Control(L"RichEdit2_Base");
    const auto firstFace = [box] { return std::wstring(FormatAt(box, 0, CFM_FACE).szFaceName); };
    // "Courier New Cyr" as the document names it, or the "Courier New" it names for want of it.
    const std::wstring documentFace = firstFace();
    ASSERT_TRUE(documentFace.starts_with(L"Courier New")) << tessary::win32::Utf8(documentFace);

    Select(L"RichEdit2_Base", 3, 5);
    ASSERT_EQ(SelectionOf(L"RichEdit2_Base"), (std::pair<int, int>{3, 5}));
    Retype(L"SpinEdit1", L"1");
    EXPECT_EQ(SelectionOf(L"RichEdit2_Base"), (std::pair<int, int>{0, 0}));
    EXPECT_EQ(ColourAt(L"RichEdit2_Base", 15), kRed);
    EXPECT_NE(ColourAt(L"RichEdit2_Base", 12), kRed);

    // A monitor of another DPI gives every control the window's font anew, the boxes too.
    RECT place;
    GetWindowRect(window_->Handle(), &place);
    SendMessageW(window_->Handle(), WM_DPICHANGED, MAKEWPARAM(120, 120),
                 reinterpret_cast<LPARAM>(&place));
    Pump();
    Retype(L"SpinEdit1", L"0");
    EXPECT_EQ(firstFace(), documentFace);
    EXPECT_EQ(ColourAt(L"RichEdit2_Base", 15), kRed);
    EXPECT_EQ(Trimmed(Text(L"RichEdit2_Base")), Hex(right.records[kSprite][0].base));
}

// Rests the mouse on character charPos of a hex box and returns the tooltip it shows once the
// hover delay has passed, its lines split by '\n'; "" when it shows none.
std::string HoverText(HWND box, HWND tip, int charPos) {
    SendMessageW(box, WM_MOUSELEAVE, 0, 0);
    POINTL cell{};
    SendMessageW(box, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&cell), charPos);
    SendMessageW(box, WM_MOUSEMOVE, 0, MAKELPARAM(cell.x + 2, cell.y + 2));
    const int delay = static_cast<int>(SendMessageW(tip, TTM_GETDELAYTIME, TTDT_INITIAL, 0));
    const DWORD until = GetTickCount() + static_cast<DWORD>(4 * delay + 500);
    while (IsWindowVisible(tip) == FALSE && GetTickCount() < until) {
        Win32Window::Pump();
        Sleep(5);
    }
    if (IsWindowVisible(tip) == FALSE) {
        return "";
    }
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    EXPECT_NE(SendMessageW(tip, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&tool)), 0);
    std::wstring text(1024, L'\0');
    tool.lpszText = text.data();
    SendMessageW(tip, TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&tool));
    text.resize(wcslen(text.c_str()));
    std::erase(text, L'\r');
    return tessary::win32::Utf8(text);
}

// The tip holds its whole text, the closing parenthesis of its first line too, at every DPI:
// its window is as wide as its longest line in the font it draws with, and stays on the monitor
// where the hovered cell stands beside the screen's right edge.
TEST_F(Records, TheCellTipShowsItsWholeTextAtEveryDpi) {
    LoadMap(1, CellTipMap(1), "tip-width.map");
    ChooseKind(1, L"Wall");
    HWND tip = Control(L"CellTip1");
    HWND box = Control(L"RichEdit1_Base");
    SendMessageW(tip, TTM_SETDELAYTIME, TTDT_INITIAL, 50);
    for (const int dpi : {96, 120, 144, 192}) {
        SCOPED_TRACE(dpi);
        RECT outer;
        GetWindowRect(window_->Handle(), &outer);
        SendMessageW(window_->Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&outer));
        Pump();
        // Cell 16 a few pixels from the right edge of its monitor's work area.
        POINTL cell{};
        SendMessageW(box, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&cell), 3 * 16);
        POINT onScreen{cell.x, cell.y};
        ClientToScreen(box, &onScreen);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof(monitor);
        GetMonitorInfoW(MonitorFromPoint(onScreen, MONITOR_DEFAULTTONEAREST), &monitor);
        GetWindowRect(window_->Handle(), &outer);
        SetWindowPos(window_->Handle(), nullptr,
                     outer.left + monitor.rcWork.right - 30 - onScreen.x, outer.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        Pump();

        const std::string text = HoverText(box, tip, 3 * 16);
        ASSERT_EQ(text.substr(0, 24), "wall base byte 16 (0x10)");
        RECT shown;
        GetWindowRect(tip, &shown);
        EXPECT_LE(shown.right, monitor.rcWork.right);
        EXPECT_GE(shown.left, monitor.rcWork.left);
        HDC dc = GetDC(tip);
        HGDIOBJ old =
            SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(tip, WM_GETFONT, 0, 0)));
        const std::wstring firstLine = tessary::win32::Wide(text.substr(0, text.find('\n')));
        SIZE size{};
        GetTextExtentPoint32W(dc, firstLine.c_str(), static_cast<int>(firstLine.size()), &size);
        SelectObject(dc, old);
        ReleaseDC(tip, dc);
        RECT client;
        GetClientRect(tip, &client);
        EXPECT_GE(client.right, size.cx) << text;
    }
}

TEST_F(Records, RestingOnACellShowsTheFieldsItHoldsInBothPanels) {
    LoadMap(1, CellTipMap(1), "left.map");
    LoadMap(2, CellTipMap(2), "right.map");
    ChooseKind(1, L"Wall");
    ChooseKind(2, L"Wall");
    for (int panel : {1, 2}) {
        // A short hover delay keeps the test quick; the tip still waits for it.
        SendMessageW(Control(Named(L"CellTip#", panel)), TTM_SETDELAYTIME, TTDT_INITIAL, 50);
    }
    for (const WorkedCellTip& cellTip : WorkedCellTips()) {
        SCOPED_TRACE(testing::Message()
                     << "panel " << cellTip.panel << (cellTip.extraBox ? " extra" : " base")
                     << " character " << cellTip.charPos);
        HWND box = Control(
            Named(cellTip.extraBox ? L"RichEdit#_Extra" : L"RichEdit#_Base", cellTip.panel));
        EXPECT_EQ(HoverText(box, Control(Named(L"CellTip#", cellTip.panel)), cellTip.charPos),
                  cellTip.text);
    }

    HWND tip = Control(L"CellTip1");
    ASSERT_EQ(HoverText(Control(L"RichEdit1_Base"), tip, 3 * 16).substr(0, 24),
              "wall base byte 16 (0x10)");
    SendMessageW(Control(L"RichEdit1_Base"), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessageW(Control(L"RichEdit1_Base"), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    Pump();
    EXPECT_FALSE(IsWindowVisible(tip)) << "a click puts the tip away";
    EXPECT_EQ(HoverText(Control(L"RichEdit1_Base"), tip, 4 * 40), "")
        << "nothing past the record's last cell";
}

}  // namespace
}  // namespace testmap
