// The window as it opens: its title, its controls under their names at their designed places,
// and how the places follow a resize.
#include <array>
#include <map>

#include "window_driver.h"

namespace testmap {
namespace {

using WindowLayout = Win32Window;

TEST_F(WindowLayout, TitleAndClientSizeAsDesigned) {
    EXPECT_EQ(Text(window_->Handle()), "Tessary");
    EXPECT_EQ(GetDpiForWindow(window_->Handle()), 96U) << "the places below are at 96 DPI";
    RECT client;
    GetClientRect(window_->Handle(), &client);
    EXPECT_EQ(client.right, 704);
    EXPECT_EQ(client.bottom, 495);
    EXPECT_EQ(window_->Control(L"Form1"), window_->Handle());
}

TEST_F(WindowLayout, EveryControlStandsAtItsDesignedPlace) {
    struct Case {
        const wchar_t* name;
        Place place;  // in the parent's client area
    };
    const Case cases[] = {
        {L"Gauge1_Total", {0, 0, 169, 16}},
        {L"ProgressBar2", {0, 16, 55, 9}},
        {L"ProgressBar3", {56, 16, 55, 9}},
        {L"ProgressBar4", {112, 16, 55, 9}},
        {L"Memo1", {176, 0, 297, 81}},
        {L"Panel1", {0, 88, 352, 407}},
        {L"Panel2", {352, 88, 352, 407}},
        {L"GroupBox2", {80, 8, 65, 73}},
        {L"Button1_LOAD", {8, 8, 65, 25}},
        {L"Button2_RELOAD", {8, 40, 65, 25}},
        {L"RichEdit1_Base", {8, 125, 336, 53}},
        {L"RichEdit2_Extra", {8, 194, 336, 68}},
        {L"ListView2", {8, 266, 336, 118}},
        {L"StatusBar1", {2, 386, 348, 19}},
        {L"ListView1_Header", {152, 8, 193, 113}},
        // The kind buttons stand in their group box, whose panel is their parent.
        {L"RadioButton1_Sector", {88, 24, 49, 17}},
        {L"RadioButton2_Wall", {88, 40, 49, 17}},
        {L"RadioButton2_Sprite", {88, 56, 49, 17}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlaceOf(Control(c.name)), c.place) << tessary::win32::Utf8(c.name);
    }
    // The spin edit is an edit and its arrows, side by side in the designed place.
    const Place edit = PlaceOf(Control(L"SpinEdit1"));
    const Place arrows = PlaceOf(Control(L"SpinEdit1_Arrows"));
    EXPECT_EQ((Place{edit.x, edit.y, arrows.x + arrows.width - edit.x, edit.height}),
              (Place{80, 80, 65, 22}));
    EXPECT_GT(arrows.width, 0);
    EXPECT_EQ(arrows.x, edit.x + edit.width);
}

TEST_F(WindowLayout, CaptionsAndWhatCanBeUsedBeforeALoad) {
    for (int panel : {1, 2}) {
        EXPECT_EQ(Text(Named(L"Button#_LOAD", panel)), "LOAD");
        EXPECT_EQ(Text(Named(L"Button#_RELOAD", panel)), "RELOAD");
        EXPECT_EQ(Text(Named(L"Label#Base", panel)), "Base");
        EXPECT_EQ(Text(Named(L"Label#Extra", panel)), "Extra");
        EXPECT_TRUE(IsWindowEnabled(Control(Named(L"Button#_LOAD", panel))));
        EXPECT_FALSE(IsWindowEnabled(Control(Named(L"Button#_RELOAD", panel))));
        EXPECT_FALSE(IsWindowEnabled(Control(Named(L"SpinEdit#", panel))));
        for (const wchar_t* kind : {L"Sector", L"Wall", L"Sprite"}) {
            HWND button = Control(Named(L"RadioButton#_", panel) + kind);
            EXPECT_EQ(Text(button), tessary::win32::Utf8(kind));
            EXPECT_FALSE(IsWindowEnabled(button));
        }
        EXPECT_EQ(Column(Named(L"ListView#_Header", panel), 0),
                  (std::vector<std::string>{"StartX", "StartY", "StartZ", "StartAngle",
                                            "StartSector", "MapRevisions", "NumSectors", "NumWalls",
                                            "NumSprites", "xsector", "xwall", "xsprite"}));
        EXPECT_EQ(Column(Named(L"ListView#", panel), 0),
                  (std::vector<std::string>{"Selection", "8bitsign", "8bit", "16bitsign", "16bit",
                                            "32bitsign", "32bit", "binary"}));
    }
}

// The panels share the width; the boxes and lists stretch with their panel, the labels and
// buttons keep their distance to the top or the bottom.
TEST_F(WindowLayout, AResizeSplitsThePanelsAndStretchesTheBoxes) {
    RECT outer{0, 0, 900, 600};
    AdjustWindowRectExForDpi(
        &outer, static_cast<DWORD>(GetWindowLongW(window_->Handle(), GWL_STYLE)), FALSE, 0, 96);
    SetWindowPos(window_->Handle(), nullptr, 0, 0, outer.right - outer.left,
                 outer.bottom - outer.top, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    EXPECT_EQ(PlaceOf(Control(L"Panel1")), (Place{0, 88, 450, 512}));
    EXPECT_EQ(PlaceOf(Control(L"Panel2")), (Place{450, 88, 450, 512}));
    EXPECT_EQ(PlaceOf(Control(L"Memo1")), (Place{176, 0, 493, 81}));
    EXPECT_EQ(PlaceOf(Control(L"RichEdit2_Base")), (Place{8, 230, 434, 53}));
    EXPECT_EQ(PlaceOf(Control(L"ListView1_Header")), (Place{152, 8, 291, 218}));
    EXPECT_EQ(PlaceOf(Control(L"Button2_LOAD")), (Place{8, 8, 65, 25}));
    EXPECT_EQ(PlaceOf(Control(L"StatusBar2")), (Place{2, 491, 446, 19}));
    EXPECT_EQ(PlaceOf(Control(L"Label1Base")).y, 214);

    // Never narrower than the smallest designed window.
    SetWindowPos(window_->Handle(), nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    RECT client;
    GetClientRect(window_->Handle(), &client);
    EXPECT_GE(client.right, 704);
    EXPECT_GE(client.bottom, 424);
}

TEST_F(WindowLayout, TabRunsThroughPanelOneThenPanelTwoThenTheLog) {
    for (int panel : {1, 2}) {
        LoadMap(panel, PlainMapWith(2, 2, 2), "tab" + std::to_string(panel) + ".map");
        // The spin edit takes the focus only with a kind of several records chosen.
        ChooseKind(panel, L"Wall");
    }
    // Of the kind buttons, Tab stops at the checked one, as Windows does in a group of radio
    // buttons; the arrow keys move within the group.
    const std::vector<std::wstring> panelOrder = {
        L"RadioButton#_Wall", L"Button#_LOAD", L"Button#_RELOAD", L"RichEdit#_Base",
        L"RichEdit#_Extra",   L"ListView#",    L"SpinEdit#",      L"ListView#_Header"};
    std::vector<std::string> expected;
    std::map<HWND, std::string> names;
    for (int panel : {1, 2}) {
        for (const std::wstring& pattern : panelOrder) {
            const std::wstring name = Named(pattern.c_str(), panel);
            expected.push_back(tessary::win32::Utf8(name));
            names[Control(name)] = expected.back();
        }
    }
    expected.emplace_back("Memo1");
    names[Control(L"Memo1")] = "Memo1";

    // The controls Tab visits, as the window's dialog navigation finds them.
    std::vector<std::string> visited;
    HWND first = Control(L"RadioButton1_Wall");
    HWND control = first;
    do {
        visited.push_back(names.contains(control) ? names[control] : "(unnamed)");
        control = GetNextDlgTabItem(window_->Handle(), control, FALSE);
    } while (control != nullptr && control != first && visited.size() < 50);
    EXPECT_EQ(visited, expected);
}

}  // namespace
}  // namespace testmap
