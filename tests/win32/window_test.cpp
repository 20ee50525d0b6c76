// The window as it opens: its title, its controls under their names at their designed places,
// and how the places follow a resize.
#include <array>
#include <map>

#include "designed_control_places.h"
#include "window_driver.h"

namespace testmap {
namespace {

using WindowLayout = Win32Window;
using tessary::win32::Wide;

Place PlaceAt(const DesignedControlPlace& designed) {
    return {designed.x, designed.y, designed.width, designed.height};
}

TEST_F(WindowLayout, TitleAndClientSizeAsDesigned) {
    EXPECT_EQ(Text(window_->Handle()), "Tessary");
    EXPECT_EQ(GetDpiForWindow(window_->Handle()), 96U) << "the places below are at 96 DPI";
    RECT client;
    GetClientRect(window_->Handle(), &client);
    EXPECT_EQ(client.right, kDesignedClient.width);
    EXPECT_EQ(client.bottom, kDesignedClient.height);
    EXPECT_EQ(window_->Control(L"Form1"), window_->Handle());
}

TEST_F(WindowLayout, EveryControlStandsAtItsDesignedPlace) {
    for (const DesignedControlPlace& designed : kWindowControlPlaces) {
        EXPECT_EQ(PlaceOf(Control(Wide(designed.name))), PlaceAt(designed)) << designed.name;
    }
    for (int panel : {1, 2}) {
        // Where a panel's control stands. The spin edit is an edit and its arrows, side by
        // side: together they stand in its place.
        const auto standsAt = [this, panel](const DesignedControlPlace& designed) {
            const std::wstring name = Wide(InPanel(designed.name, panel));
            Place place = PlaceOf(Control(name));
            if (name.starts_with(L"SpinEdit")) {
                const Place arrows = PlaceOf(Control(name + L"_Arrows"));
                EXPECT_GT(arrows.width, 0);
                EXPECT_EQ(arrows.x, place.x + place.width);
                place.width = arrows.x + arrows.width - place.x;
            }
            return place;
        };
        for (const DesignedControlPlace& designed : kPanelControlPlaces) {
            EXPECT_EQ(standsAt(designed), PlaceAt(designed)) << InPanel(designed.name, panel);
        }
        // The kind buttons stand in their group box, whose panel is their parent.
        const DesignedControlPlace& group = DesignedPlaceOf("GroupBox#");
        for (const DesignedControlPlace& designed : kKindButtonPlaces) {
            EXPECT_EQ(standsAt(designed), (Place{group.x + designed.x, group.y + designed.y,
                                                 designed.width, designed.height}))
                << InPanel(designed.name, panel);
        }
        for (const DesignedControlPlace& designed : kPanelLabelCorners) {
            const Place place = standsAt(designed);
            EXPECT_EQ((Place{place.x, place.y, 0, 0}), PlaceAt(designed))
                << InPanel(designed.name, panel);
        }
    }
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

struct PlaceAtSize {
    const wchar_t* name;
    Place place;  // in the parent's client area, at 96 DPI
};

// Places in a client area of 900 × 600 at 96 DPI: the panels share the width, the boxes and
// lists stretch, the buttons stay.
constexpr std::array kPlacesAt900By600 = {
    PlaceAtSize{L"Panel1", {0, 88, 450, 512}},
    PlaceAtSize{L"Panel2", {450, 88, 450, 512}},
    PlaceAtSize{L"Memo1", {176, 0, 493, 81}},
    PlaceAtSize{L"RichEdit2_Base", {8, 230, 434, 53}},
    PlaceAtSize{L"ListView1_Header", {152, 8, 291, 218}},
    PlaceAtSize{L"StatusBar2", {2, 491, 446, 19}},
    PlaceAtSize{L"Label1Base", {8, 214, 0, 0}},
};

TEST_F(WindowLayout, AResizeSplitsThePanelsAndStretchesTheBoxes) {
    RECT outer{0, 0, 900, 600};
    AdjustWindowRectExForDpi(
        &outer, static_cast<DWORD>(GetWindowLongW(window_->Handle(), GWL_STYLE)), FALSE, 0, 96);
    SetWindowPos(window_->Handle(), nullptr, 0, 0, outer.right - outer.left,
                 outer.bottom - outer.top, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    for (const PlaceAtSize& designed : kPlacesAt900By600) {
        const Place place = PlaceOf(Control(designed.name));
        if (designed.place.width == 0) {  // a label fits its text: only its corner is designed
            EXPECT_EQ((Place{place.x, place.y, 0, 0}), designed.place)
                << tessary::win32::Utf8(designed.name);
        } else {
            EXPECT_EQ(place, designed.place) << tessary::win32::Utf8(designed.name);
        }
    }
    EXPECT_EQ(PlaceOf(Control(L"Button2_LOAD")), PlaceAt(DesignedPlaceOf("Button#_LOAD")));

    // Never narrower than the smallest designed window.
    SetWindowPos(window_->Handle(), nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    RECT client;
    GetClientRect(window_->Handle(), &client);
    EXPECT_GE(client.right, kSmallestClient.width);
    EXPECT_GE(client.bottom, kSmallestClient.height);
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

// The widest of a report list's captions, in the list's font, in pixels.
int WidestCaption(HWND list) {
    HDC dc = GetDC(list);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0)));
    int widest = 0;
    for (int row = 0; row < ListView_GetItemCount(list); ++row) {
        std::wstring caption(64, L'\0');
        ListView_GetItemText(list, row, 0, caption.data(), static_cast<int>(caption.size()));
        caption.resize(wcslen(caption.c_str()));
        SIZE size{};
        GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
        widest = std::max(widest, static_cast<int>(size.cx));
    }
    SelectObject(dc, old);
    ReleaseDC(list, dc);
    return widest;
}

// At every DPI, the caption column of the header list and of the selection list holds its widest
// caption ("MapRevisions", "Selection") whole, with the list's margins on both sides, and the
// value column takes the rest of the list.
TEST_F(WindowLayout, TheListsCaptionColumnsFitTheirCaptionsAtEveryDpi) {
    for (const int dpi : {96, 120, 144, 192}) {
        SizeClient(window_->Handle(), 800, 560, dpi);
        for (const wchar_t* name :
             {L"ListView1", L"ListView2", L"ListView1_Header", L"ListView2_Header"}) {
            SCOPED_TRACE(testing::Message() << tessary::win32::Utf8(name) << " at " << dpi);
            HWND list = Control(name);
            const int captions = ListView_GetColumnWidth(list, 0);
            const int margins = MulDiv(12, dpi, 96);  // 6 pixels each side at 96 DPI
            EXPECT_GE(captions, WidestCaption(list) + margins);
            RECT client;
            GetClientRect(list, &client);
            EXPECT_EQ(captions + ListView_GetColumnWidth(list, 1), client.right);
        }
    }
}

// The panel leaves its children's places unpainted; the kind group's inside around the buttons
// is painted by the group box itself, in the panel's colour, not left as whatever was there.
TEST_F(WindowLayout, TheKindGroupPaintsItsInsideInThePanelsColour) {
    HWND group = Control(L"GroupBox1");
    const Place place = PlaceOf(group);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, place.width, place.height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    RECT all{0, 0, place.width, place.height};
    FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SendMessageW(group, WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory), 0);
    EXPECT_EQ(GetPixel(memory, place.width / 2, place.height / 2), GetSysColor(COLOR_BTNFACE));
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

}  // namespace
}  // namespace testmap
