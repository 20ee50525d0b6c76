// The change list's window: Ctrl+D and the context menus open it, a click on a line and F3 take
// both panels to its records, N in the changes picture steps the same order.
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "controller/map_view_controller.h"
#include "layout/designed_places.h"
#include "window_driver.h"
#include "worked_changes.h"

namespace testmap {
namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);

class ChangesWindows : public Win32Window {
  protected:
    void LoadRooms() {
        LoadMap(1, ChangeRoomA(), "a.map");
        LoadMap(2, ChangeRoomB(), "b.map");
    }

    // Ctrl+D in panel's base box, as a user would press it.
    tessary::win32::ChangesWindow* PressCtrlD(int panel) {
        SetFocus(Control(Named(L"RichEdit#_Base", panel)));
        PressWindowKey('D', VK_CONTROL);
        Pump();
        tessary::win32::ChangesWindow* changes = window_->ChangesWindowOf();
        EXPECT_NE(changes, nullptr) << "Ctrl+D opens the change list";
        return changes;
    }

    std::vector<std::string> Lines() const { return Column(L"ChangeList", 0); }

    // What a panel's controls show: the checked kind and the spin edit's number.
    ShownRecord ShownIn(int panel) const {
        for (const tessary::ObjectKind kind : tessary::kAllKinds) {
            const std::wstring caption =
                tessary::win32::Wide(tessary::designed::kKindCaptions.at(tessary::KindIndex(kind)));
            if (SendMessageW(Control(Named(L"RadioButton#_", panel) + caption), BM_GETCHECK, 0,
                             0) == BST_CHECKED) {
                return {kind, std::stoi(Text(Named(L"SpinEdit#", panel)))};
            }
        }
        return {};
    }
};

std::vector<std::string> WorkedTexts() {
    std::vector<std::string> texts;
    for (const WorkedChangeLine& line : WorkedChangeLines()) {
        texts.emplace_back(line.text);
    }
    return texts;
}

TEST_F(ChangesWindows, CtrlDAndTheContextMenusOpenTheListOfWhatDiffReports) {
    LoadRooms();
    tessary::win32::ChangesWindow* changes = PressCtrlD(2);
    ASSERT_NE(changes, nullptr);
    EXPECT_TRUE(Text(changes->Handle()).starts_with("Changes"));
    wchar_t className[64] = {};
    GetClassNameW(changes->List(), className, 64);
    EXPECT_EQ(std::wstring(className), std::wstring(WC_LISTVIEWW));
    EXPECT_EQ(GetWindowLongW(changes->List(), GWL_STYLE) & LVS_TYPEMASK, LVS_REPORT);
    EXPECT_EQ(Control(L"ChangeList"), changes->List());
    EXPECT_EQ(Lines(), WorkedTexts());

    // Closed by the user: gone, its names with it.
    SendMessageW(changes->Handle(), WM_CLOSE, 0, 0);
    Pump();
    EXPECT_EQ(window_->ChangesWindowOf(), nullptr);
    EXPECT_EQ(window_->Control(L"ChangeList"), nullptr);

    // "Show changes" in the header list's menu.
    EXPECT_EQ(ChooseFromMenu(L"ListView1_Header", L"Show changes"),
              (std::vector<std::wstring>{L"Show map", L"Show changes", L"Show fields"}));
    ASSERT_NE(window_->ChangesWindowOf(), nullptr);
    EXPECT_EQ(Lines(), WorkedTexts());

    // A load rebuilds the open list: the same map on both sides changes nothing.
    LoadMap(2, ChangeRoomA(), "same.map");
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "sector: 0 changed, 0 deleted, 0 inserted, 0 moved, 1 unchanged",
                           "wall: 0 changed, 0 deleted, 0 inserted, 0 moved, 8 unchanged",
                           "sprite: 0 changed, 0 deleted, 0 inserted, 0 moved, 3 unchanged"}));
}

TEST_F(ChangesWindows, AClickOnALineShowsItsRecordsInBothPanels) {
    LoadRooms();
    ASSERT_NE(PressCtrlD(1), nullptr);
    const std::vector<WorkedChangeLine>& lines = WorkedChangeLines();
    for (int row = 0; row < static_cast<int>(lines.size()); ++row) {
        const WorkedChangeLine& line = lines.at(static_cast<std::size_t>(row));
        SCOPED_TRACE(line.text);
        ClickListRow(L"ChangeList", row);
        EXPECT_EQ(ShownIn(1), line.panel1);
        EXPECT_EQ(ShownIn(2), line.panel2);
        EXPECT_EQ(Text(L"ChangesStatus"), line.status);
        EXPECT_EQ(SendMessageW(Control(L"ChangeList"), LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                               LVNI_SELECTED),
                  row);
    }
}

// F3 from sprite 0 to sprite 1, which gains an extra record in B: no byte of B's extra record
// stays red from the comparison with A's sprite 0. Ctrl+F3 steps by index, B's panel first.
TEST_F(ChangesWindows, F3AcrossAnExtraRecordGainedLeavesNoStaleRed) {
    const MapRecipe b = ExtraRecordsB();
    for (const BYTE modifier : {BYTE{0}, BYTE{VK_CONTROL}}) {
        SCOPED_TRACE(modifier == 0 ? "F3" : "Ctrl+F3");
        LoadMap(1, ExtraRecordsA(), "extra-a.map");
        LoadMap(2, b, "extra-b.map");
        for (int panel : {1, 2}) {
            ChooseKind(panel, L"Sprite");
            Retype(Named(L"SpinEdit#", panel), L"0");
        }
        SetFocus(Control(L"RichEdit1_Base"));
        PressWindowKey(VK_F3, modifier);
        Pump();
        EXPECT_EQ(ShownIn(1), (ShownRecord{tessary::Sprite, 1}));
        EXPECT_EQ(ShownIn(2), (ShownRecord{tessary::Sprite, 1}));
        const std::vector<std::uint8_t>& extra = b.records.at(kSprite).at(1).extra;
        const std::string shown = Trimmed(Text(L"RichEdit2_Extra"));
        for (int offset = 0; offset * 3 < static_cast<int>(shown.size()); ++offset) {
            EXPECT_NE(ColourAt(L"RichEdit2_Extra", 3 * offset), kRed) << "byte " << offset;
        }
        EXPECT_EQ(shown.substr(0, 2), Hex({extra.at(0)}));
        EXPECT_EQ(Trimmed(Text(L"RichEdit1_Extra")), "-1") << "A's sprite 1 has none";
    }
}

TEST_F(ChangesWindows, NInTheChangesPictureStepsTheListsOrderInsertedRecordsIncluded) {
    LoadRooms();
    SetFocus(Control(L"RichEdit1_Base"));
    PressWindowKey('M', VK_CONTROL);
    Pump();
    tessary::win32::MapWindow* map = window_->MapWindowOf(1);
    ASSERT_NE(map, nullptr);
    Click(L"ChangesButton1");
    ASSERT_TRUE(map->Controller().ChangesShown());
    HWND view = map->View();
    const auto pressN = [view](bool shift) {
        BYTE state[256] = {};
        GetKeyboardState(state);
        state[VK_SHIFT] = shift ? 0x80 : 0;
        SetKeyboardState(state);
        SendMessageW(view, WM_KEYDOWN, 'N', 1);
        SendMessageW(view, WM_KEYUP, 'N', 0xC0000001);
        state[VK_SHIFT] = 0;
        SetKeyboardState(state);
        Pump();
    };

    const std::vector<WorkedChangeLine>& lines = WorkedChangeLines();
    for (const int step : WorkedChangeSteps()) {
        const WorkedChangeLine& line = lines.at(static_cast<std::size_t>(step));
        SCOPED_TRACE(line.text);
        pressN(false);
        EXPECT_EQ(ShownIn(1), line.panel1);
        EXPECT_EQ(ShownIn(2), line.panel2);
    }
    const WorkedChangeLine& last = lines.back();
    pressN(false);
    EXPECT_EQ(ShownIn(1), last.panel1) << "nothing is past the last line";
    EXPECT_EQ(ShownIn(2), last.panel2);
    // Back to the inserted sprite: panel 2 shows it, panel 1 stays.
    pressN(true);
    EXPECT_EQ(ShownIn(2), (ShownRecord{tessary::Sprite, 2}));
    EXPECT_EQ(ShownIn(1), last.panel1);
}

}  // namespace
}  // namespace testmap
