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

struct DesignedPlace {
    const wchar_t* name;
    Place place;  // in the parent's client area, at 96 DPI
};

constexpr std::array kDesignedPlaces = {
    DesignedPlace{L"Gauge1_Total", {0, 0, 169, 16}},
    DesignedPlace{L"ProgressBar2", {0, 16, 55, 9}},
    DesignedPlace{L"ProgressBar3", {56, 16, 55, 9}},
    DesignedPlace{L"ProgressBar4", {112, 16, 55, 9}},
    DesignedPlace{L"Memo1", {176, 0, 297, 81}},
    DesignedPlace{L"Panel1", {0, 88, 352, 407}},
    DesignedPlace{L"Panel2", {352, 88, 352, 407}},
    DesignedPlace{L"GroupBox2", {80, 8, 65, 73}},
    DesignedPlace{L"Button1_LOAD", {8, 8, 65, 25}},
    DesignedPlace{L"Button2_RELOAD", {8, 40, 65, 25}},
    DesignedPlace{L"RichEdit1_Base", {8, 125, 336, 53}},
    DesignedPlace{L"RichEdit2_Extra", {8, 194, 336, 68}},
    DesignedPlace{L"ListView2", {8, 266, 336, 118}},
    DesignedPlace{L"StatusBar1", {2, 386, 348, 19}},
    DesignedPlace{L"ListView1_Header", {152, 8, 193, 113}},
    // The kind buttons stand in their group box, whose panel is their parent.
    DesignedPlace{L"RadioButton1_Sector", {88, 24, 49, 17}},
    DesignedPlace{L"RadioButton2_Wall", {88, 40, 49, 17}},
    DesignedPlace{L"RadioButton2_Sprite", {88, 56, 49, 17}},
};

TEST_F(WindowLayout, EveryControlStandsAtItsDesignedPlace) {
    for (const DesignedPlace& designed : kDesignedPlaces) {
        EXPECT_EQ(PlaceOf(Control(designed.name)), designed.place)
            << tessary::win32::Utf8(designed.name);
    }
    // The spin edit is an edit and its arrows, side by side in the designed place.
    const Place edit = PlaceOf(Control(L"SpinEdit1"));
    const Place arrows = PlaceOf(Control(L"SpinEdit1_Arrows"));
    EXPECT_EQ((Place{edit.x, edit.y, arrows.x + arrows.width - edit.x, edit.height}),
              (Place{80, 80, 65, 22}));
    EXPECT_GT(arrows.width, 0);
    EXPECT_EQ(arrows.x, edit.x + edit.width);
}

// The height of the font a control draws its text in, in pixels (negative: of the characters).
int FontHeight(HWND control) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof(font),
               &font);
    return font.lfHeight;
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

// Places in a client area of 900 × 600 at 96 DPI: the panels share the width, the boxes and
// lists stretch, the buttons stay.
constexpr std::array kPlacesAt900By600 = {
    DesignedPlace{L"Panel1", {0, 88, 450, 512}},
    DesignedPlace{L"Panel2", {450, 88, 450, 512}},
    DesignedPlace{L"Memo1", {176, 0, 493, 81}},
    DesignedPlace{L"RichEdit2_Base", {8, 230, 434, 53}},
    DesignedPlace{L"ListView1_Header", {152, 8, 291, 218}},
    DesignedPlace{L"Button2_LOAD", {8, 8, 65, 25}},
    DesignedPlace{L"StatusBar2", {2, 491, 446, 19}},
    DesignedPlace{L"Label1Base", {8, 214, 0, 0}},
};

TEST_F(WindowLayout, AResizeSplitsThePanelsAndStretchesTheBoxes) {
    RECT outer{0, 0, 900, 600};
    AdjustWindowRectExForDpi(
        &outer, static_cast<DWORD>(GetWindowLongW(window_->Handle(), GWL_STYLE)), FALSE, 0, 96);
    SetWindowPos(window_->Handle(), nullptr, 0, 0, outer.right - outer.left,
                 outer.bottom - outer.top, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    for (const DesignedPlace& designed : kPlacesAt900By600) {
        const Place place = PlaceOf(Control(designed.name));
        if (designed.place.width == 0) {  // a label fits its text: only its corner is designed
            EXPECT_EQ((Place{place.x, place.y, 0, 0}), designed.place)
                << tessary::win32::Utf8(designed.name);
        } else {
            EXPECT_EQ(place, designed.place) << tessary::win32::Utf8(designed.name);
        }
    }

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

// The window at a client size of designed pixels, at the DPI it is on. Windows suggests the
// outer rectangle on a move to another monitor; Wine draws the frame at the system's DPI, so
// the rectangle is made from the frame it draws.
void SizeClient(HWND window, int width, int height, int dpi) {
    RECT outer;
    GetWindowRect(window, &outer);
    RECT client;
    GetClientRect(window, &client);
    const RECT suggested{outer.left, outer.top, outer.right + MulDiv(width, dpi, 96) - client.right,
                         outer.bottom + MulDiv(height, dpi, 96) - client.bottom};
    if (dpi == static_cast<int>(GetDpiForWindow(window))) {
        SetWindowPos(window, nullptr, suggested.left, suggested.top,
                     suggested.right - suggested.left, suggested.bottom - suggested.top,
                     SWP_NOZORDER);
    } else {
        SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&suggested));
    }
    Win32Window::Pump();
}

// Moved to a monitor of 120 DPI, every place and font is a quarter larger than at 96 DPI.
TEST_F(WindowLayout, AtAnotherDpiEveryPlaceAndFontGrowsByTheSameFactor) {
    constexpr int kDpi = 120;
    const auto scaled = [](int designed) { return MulDiv(designed, kDpi, 96); };
    // Larger than the smallest window at either DPI, and smaller than Wine's screen.
    SizeClient(window_->Handle(), 800, 560, 96);
    std::vector<std::pair<std::wstring, Place>> at96;
    for (const auto& [name, control] : window_->NamedControls()) {
        const bool laidOut = (GetWindowLongW(control, GWL_STYLE) & WS_CHILD) != 0;
        if (laidOut) {
            at96.emplace_back(name, PlaceOf(control));
        }
    }
    ASSERT_GT(at96.size(), 30U);
    EXPECT_EQ(FontHeight(Control(L"Button1_LOAD")), -11);
    EXPECT_EQ(FontHeight(Control(L"Memo1")), -11);

    SizeClient(window_->Handle(), 800, 560, kDpi);
    RECT client;
    GetClientRect(window_->Handle(), &client);
    ASSERT_EQ(client.right, scaled(800));
    ASSERT_EQ(client.bottom, scaled(560));
    for (const auto& [name, place] : at96) {
        Place now = PlaceOf(Control(name));
        Place expected{scaled(place.x), scaled(place.y), scaled(place.width), scaled(place.height)};
        if (name.starts_with(L"Label")) {  // a label fits its text: only its corner is designed
            now.width = now.height = expected.width = expected.height = 0;
        }
        EXPECT_EQ(now, expected) << tessary::win32::Utf8(name);
    }
    EXPECT_EQ(FontHeight(Control(L"Button1_LOAD")), -13) << "8 points at 120 DPI";
    EXPECT_EQ(FontHeight(Control(L"Memo1")), -13);
}

}  // namespace
}  // namespace testmap
