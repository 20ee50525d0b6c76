// A panel's map window: opened from the panel, a click on the map showing the record under it in
// the panel, the status bar naming what is under the pointer, N stepping both panels through
// the changed pairs.
#include <windowsx.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "controller/map_view_controller.h"
#include "layout/designed_places.h"
#include "scene/legend.h"
#include "scene/scene_style.h"
#include "scene/view_paint.h"
#include "win32/scene_gdi.h"
#include "window_driver.h"
#include "worked_map_picks.h"

namespace testmap {
namespace {

class MapWindows : public Win32Window {
  protected:
    // Opens panel's map window with Ctrl+M from its base box, as a user would.
    tessary::win32::MapWindow* OpenMap(int panel) {
        SetFocus(Control(Named(L"RichEdit#_Base", panel)));
        PressWindowKey('M', VK_CONTROL);
        Pump();
        tessary::win32::MapWindow* map = window_->MapWindowOf(panel);
        EXPECT_NE(map, nullptr) << "Ctrl+M opens the map window";
        return map;
    }

    // Panel 1's map window over the pick room, the panel showing wall 1.
    tessary::win32::MapWindow* OpenRoomOnWall1(const std::string& file) {
        LoadMap(1, PickRoom(), file);
        tessary::win32::MapWindow* map = OpenMap(1);
        ChooseKind(1, L"Wall");
        Retype(L"SpinEdit1", L"1");
        return map;
    }

    // Where a map place is in the view's client pixels, as the window's transform puts it.
    static POINT ViewPosition(const tessary::win32::MapWindow& map, double x, double y) {
        const tessary::ViewPoint at = map.Controller().Transform().ToView({x, y});
        return {static_cast<LONG>(std::lround(at.x)), static_cast<LONG>(std::lround(at.y))};
    }

    static void ClickAt(HWND view, POINT at) {
        SendMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        SendMessageW(view, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        Pump();
    }

    // A key pressed in the map view, Shift held or not.
    static void PressMapKey(HWND view, WPARAM key, bool shift = false) {
        BYTE state[256] = {};
        GetKeyboardState(state);
        state[VK_SHIFT] = shift ? 0x80 : 0;
        SetKeyboardState(state);
        SendMessageW(view, WM_KEYDOWN, key, 1);
        SendMessageW(view, WM_KEYUP, key, 0xC0000001);
        state[VK_SHIFT] = 0;
        SetKeyboardState(state);
        Pump();
    }

    // The panel shows record index of kind: its kind button checked, the index in the spin
    // edit and the record's bytes in the base box.
    void ExpectShown(int panel, const MapRecipe& recipe, tessary::ObjectKind kind, int index) {
        const std::wstring caption =
            tessary::win32::Wide(tessary::designed::kKindCaptions.at(tessary::KindIndex(kind)));
        EXPECT_EQ(
            SendMessageW(Control(Named(L"RadioButton#_", panel) + caption), BM_GETCHECK, 0, 0),
            BST_CHECKED)
            << "panel " << panel;
        EXPECT_EQ(Text(Named(L"SpinEdit#", panel)), std::to_string(index)) << "panel " << panel;
        const auto& records = recipe.records.at(static_cast<std::size_t>(tessary::KindIndex(kind)));
        EXPECT_EQ(Trimmed(Text(Named(L"RichEdit#_Base", panel))),
                  Hex(records.at(static_cast<std::size_t>(index)).base))
            << "panel " << panel;
    }
};

TEST_F(MapWindows, AClickOnTheMapShowsTheWallSpriteOrSectorInThePanel) {
    const MapRecipe room = PickRoom();
    LoadMap(1, room, "room.map");
    tessary::win32::MapWindow* map = OpenMap(1);
    ASSERT_NE(map, nullptr);
    HWND view = Control(L"MapView1");
    ASSERT_EQ(view, map->View());
    EXPECT_EQ(GetParent(view), Control(L"MapWindow1"));

    for (const WorkedMapPick& pick : WorkedMapPicks()) {
        ClickAt(view, ViewPosition(*map, pick.x, pick.y));
        ExpectShown(1, room, pick.kind, pick.index);
        EXPECT_EQ(GetFocus(), view) << "the focus stays in the map window";
    }

    // The pointer moving over the view, with no button down.
    const POINT over = ViewPosition(*map, 2048, 1024);
    SendMessageW(view, WM_MOUSEMOVE, 0, MAKELPARAM(over.x, over.y));
    EXPECT_EQ(Text(L"MapStatus1"), kWorkedPointerStatus);
    EXPECT_FALSE(IsWindowEnabled(Control(L"ChangesButton1"))) << "one map has no changes";
}

TEST_F(MapWindows, TheWheelZoomsAroundThePointerADragPansAndHomeFitsAgain) {
    LoadMap(2, PickRoom(), "zoom.map");
    SetFocus(Control(L"ListView2_Header"));
    PressWindowKey('M', VK_CONTROL);
    tessary::win32::MapWindow* map = window_->MapWindowOf(2);
    ASSERT_NE(map, nullptr) << "Ctrl+M anywhere in the panel";
    EXPECT_EQ(window_->MapWindowOf(1), nullptr);
    HWND view = map->View();
    const tessary::MapTransform& transform = map->Controller().Transform();
    const POINT fitted = ViewPosition(*map, 0, 0);
    const double fittedScale = transform.Scale();

    // Two notches up with the pointer on the pillar's corner: it stays under the pointer.
    const POINT corner = ViewPosition(*map, 768, 768);
    POINT onScreen = corner;
    ClientToScreen(view, &onScreen);
    SendMessageW(view, WM_MOUSEWHEEL, MAKEWPARAM(0, 2 * WHEEL_DELTA),
                 MAKELPARAM(onScreen.x, onScreen.y));
    EXPECT_NEAR(
        transform.Scale(),
        fittedScale * tessary::MapTransform::kWheelFactor * tessary::MapTransform::kWheelFactor,
        1e-9);
    const POINT held = ViewPosition(*map, 768, 768);
    EXPECT_LE(std::abs(held.x - corner.x) + std::abs(held.y - corner.y), 1);

    // A drag of 30 by 20 pixels moves the map as far, and picks nothing.
    const POINT from{corner.x + 5, corner.y + 5};
    SendMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    SendMessageW(view, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(from.x + 30, from.y + 20));
    SendMessageW(view, WM_LBUTTONUP, 0, MAKELPARAM(from.x + 30, from.y + 20));
    Pump();
    const POINT dragged = ViewPosition(*map, 768, 768);
    EXPECT_EQ(dragged.x - held.x, 30);
    EXPECT_EQ(dragged.y - held.y, 20);
    EXPECT_EQ(Text(L"SpinEdit2"), "") << "a drag is no click";

    PressMapKey(view, VK_HOME);
    EXPECT_NEAR(transform.Scale(), fittedScale, 1e-9);
    const POINT refitted = ViewPosition(*map, 0, 0);
    EXPECT_EQ(refitted.x, fitted.x);
    EXPECT_EQ(refitted.y, fitted.y);
}

// The view's picture as it paints it, painted here into a bitmap whose pixels can be read.
class Picture {
  public:
    Picture(const tessary::win32::MapWindow& map, int width, int height) : Picture(width, height) {
        const RECT area{0, 0, width, height};
        tessary::win32::PaintScene(dc_, area, map.Controller().Shown(),
                                   map.Controller().Transform());
    }
    // The view's own paint, legend and all, as a snapshot asks for it (WM_PRINTCLIENT).
    Picture(HWND view, int width, int height) : Picture(width, height) {
        SendMessageW(view, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc_), PRF_CLIENT);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    ~Picture() {
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }

    [[nodiscard]] COLORREF At(POINT point) const { return GetPixel(dc_, point.x, point.y); }

  private:
    Picture(int width, int height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        previous_ = SelectObject(dc_, bitmap_);
    }

    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};

COLORREF ColourRef(tessary::scene::Colour colour) {
    return RGB(colour.red, colour.green, colour.blue);
}

COLORREF Stroke(tessary::scene::Role role) {
    return ColourRef(tessary::scene::StyleOf(role).stroke);
}

TEST_F(MapWindows, TheMapIsPaintedInEachRolesColourWithThePillarLeftOpen) {
    tessary::win32::MapWindow* map = OpenRoomOnWall1("paint.map");
    ASSERT_NE(map, nullptr);
    RECT client;
    GetClientRect(map->View(), &client);
    ASSERT_GT(client.right, 100);
    ASSERT_GT(client.bottom, 100);
    const Picture picture(*map, client.right, client.bottom);

    using tessary::scene::Role;
    const auto fill = *tessary::scene::StyleOf(Role::SectorFill).fill;
    const auto background = tessary::scene::kBackground;
    const POINT sprite = ViewPosition(*map, 512, 512);
    // Sprite 0 faces +x: its facing line runs right from its centre, past its ring.
    EXPECT_EQ(picture.At({sprite.x + 6, sprite.y}), Stroke(Role::Sprite));
    EXPECT_EQ(picture.At(ViewPosition(*map, 1024, 0)), Stroke(Role::OneSidedWall));
    EXPECT_EQ(picture.At(ViewPosition(*map, 2048, 1024)), Stroke(Role::Selected))
        << "wall 1, shown in the panel, is drawn as the selected record";
    EXPECT_EQ(picture.At(ViewPosition(*map, 1700, 1700)), RGB(fill.red, fill.green, fill.blue));
    EXPECT_EQ(picture.At(ViewPosition(*map, 1024, 1024)),
              RGB(background.red, background.green, background.blue))
        << "the pillar is a hole in the sector's fill";
    EXPECT_EQ(picture.At({1, 1}), RGB(background.red, background.green, background.blue));
}

// The height of a line of text in font.
int LineHeight(HFONT font) {
    HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    DeleteDC(dc);
    return static_cast<int>(metrics.tmHeight);
}

TEST_F(MapWindows, TheViewShowsALegendOfTheRolesItPaints) {
    tessary::win32::MapWindow* map = OpenRoomOnWall1("legend.map");
    ASSERT_NE(map, nullptr);
    using tessary::scene::Role;
    const std::vector<Role> roles = tessary::scene::LegendRoles(map->Controller().Shown());
    ASSERT_EQ(roles, (std::vector<Role>{Role::OneSidedWall, Role::SectorFill, Role::Sprite,
                                        Role::Selected}));
    RECT client;
    GetClientRect(map->View(), &client);
    const Picture picture(map->View(), client.right, client.bottom);

    // Where the view puts each line in the font it was given; the names' width does not move
    // their left edge.
    const auto font = reinterpret_cast<HFONT>(SendMessageW(map->View(), WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    const tessary::scene::ViewLegend legend =
        tessary::scene::ViewLegendOf(roles, LineHeight(font), 0.0);
    const COLORREF background = ColourRef(tessary::scene::kBackground);
    for (const tessary::scene::ViewLegendLine& line : legend.lines) {
        SCOPED_TRACE(std::string(tessary::scene::StyleOf(line.role).legend));
        const tessary::scene::RoleStyle& style = tessary::scene::StyleOf(line.role);
        const POINT swatch{static_cast<LONG>(line.swatch.left + line.swatch.width / 2),
                           static_cast<LONG>(line.swatch.top + line.swatch.height / 2)};
        EXPECT_EQ(picture.At(swatch), ColourRef(style.fill.value_or(style.stroke)));
        // The name is written after its swatch: its first letters leave their mark.
        int written = 0;
        for (auto y = static_cast<LONG>(line.text.top);
             y < static_cast<LONG>(line.text.top + line.text.height); ++y) {
            for (auto x = static_cast<LONG>(line.text.left);
                 x < static_cast<LONG>(line.text.left) + 20; ++x) {
                written +=
                    picture.At({x, y}) == ColourRef(tessary::scene::LegendTextColour()) ? 1 : 0;
            }
        }
        EXPECT_GT(written, 4);
    }
    // On a backdrop of the background, over the map.
    EXPECT_EQ(picture.At({static_cast<LONG>(legend.backdrop.left) + 1,
                          static_cast<LONG>(legend.backdrop.top) + 1}),
              background);
}

TEST_F(MapWindows, TheStatusBarNamesTheRecordsThatCouldNotBeDrawn) {
    LoadMap(1, BrokenPickRoom(), "broken.map");
    tessary::win32::MapWindow* map = OpenMap(1);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(Text(L"MapStatus1"), kWorkedNotDrawn) << "named before the pointer moves";
    const POINT over = ViewPosition(*map, 2048, 1024);
    SendMessageW(map->View(), WM_MOUSEMOVE, 0, MAKELPARAM(over.x, over.y));
    EXPECT_EQ(Text(L"MapStatus1"), kWorkedBrokenPointerStatus);
}

TEST_F(MapWindows, ItsTextIsInTheMessageFontAndItKeepsItsSmallestSize) {
    LoadMap(1, PickRoom(), "font.map");
    tessary::win32::MapWindow* map = OpenMap(1);
    ASSERT_NE(map, nullptr);
    const UINT dpi = GetDpiForWindow(map->Handle());
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    ASSERT_NE(
        SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, dpi),
        FALSE);
    const auto font =
        reinterpret_cast<HFONT>(SendMessageW(Control(L"MapStatus1"), WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    EXPECT_NE(font, GetStockObject(DEFAULT_GUI_FONT));
    LOGFONTW shown{};
    ASSERT_NE(GetObjectW(font, sizeof(shown), &shown), 0);
    EXPECT_EQ(shown.lfHeight, metrics.lfMessageFont.lfHeight);
    EXPECT_EQ(std::wstring(shown.lfFaceName), std::wstring(metrics.lfMessageFont.lfFaceName));
    for (const wchar_t* name : {L"ChangesButton1", L"MapView1"}) {
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(Control(name), WM_GETFONT, 0, 0)), font)
            << tessary::win32::Utf8(name);
    }

    // Made smaller than its smallest size, it keeps that size.
    SetWindowPos(map->Handle(), nullptr, 0, 0, 100, 80, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    RECT client;
    GetClientRect(map->Handle(), &client);
    EXPECT_EQ(client.right,
              MulDiv(tessary::designed::kMapMinimumClientWidth, static_cast<int>(dpi), 96));
    EXPECT_EQ(client.bottom,
              MulDiv(tessary::designed::kMapMinimumClientHeight, static_cast<int>(dpi), 96));
}

TEST_F(MapWindows, ShowMapIsInTheContextMenusAndAClosedWindowIsForgotten) {
    LoadMap(2, PickRoom(), "menu.map");
    std::vector<std::wstring> shownItems;
    bool chooseShowMap = true;
    window_->SetMenuChooser([&](HMENU menu, POINT /*at*/) -> UINT {
        shownItems.clear();
        UINT showMap = 0;
        for (int item = 0; item < GetMenuItemCount(menu); ++item) {
            wchar_t text[64] = {};
            GetMenuStringW(menu, static_cast<UINT>(item), text, 64, MF_BYPOSITION);
            shownItems.emplace_back(text);
            if (shownItems.back() == L"Show map") {
                showMap = GetMenuItemID(menu, item);
            }
        }
        return chooseShowMap ? showMap : 0;
    });

    // The menu key on the header list: the control hands the menu to its parents.
    SendMessageW(Control(L"ListView2_Header"), WM_CONTEXTMENU,
                 reinterpret_cast<WPARAM>(Control(L"ListView2_Header")), -1);
    Pump();
    EXPECT_EQ(shownItems,
              (std::vector<std::wstring>{L"Show map", L"Show changes", L"Show fields"}));
    tessary::win32::MapWindow* map = window_->MapWindowOf(2);
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(Control(L"MapView2"), map->View());

    // It follows the panel.
    ChooseKind(2, L"Wall");
    Retype(L"SpinEdit2", L"3");
    const auto& selected = map->Controller().Shown().selected;
    ASSERT_TRUE(selected.has_value());
    EXPECT_EQ(*selected, (tessary::scene::RecordRef{tessary::Wall, 3}));

    // Closed by the user: gone, its names with it, and the panel goes on without it.
    SendMessageW(map->Handle(), WM_CLOSE, 0, 0);
    Pump();
    EXPECT_EQ(window_->MapWindowOf(2), nullptr);
    EXPECT_EQ(window_->Control(L"MapView2"), nullptr);
    EXPECT_EQ(window_->Control(L"MapWindow2"), nullptr);
    Retype(L"SpinEdit2", L"1");
    EXPECT_EQ(Text(L"SpinEdit2"), "1");

    // A right click in the base box: the menu left without a choice opens nothing, then
    // "Show map" opens the window anew.
    HWND box = Control(L"RichEdit2_Base");
    RECT rect;
    GetWindowRect(box, &rect);
    chooseShowMap = false;
    SendMessageW(box, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(box),
                 MAKELPARAM(rect.left + 10, rect.top + 10));
    Pump();
    EXPECT_EQ(shownItems,
              (std::vector<std::wstring>{L"Show map", L"Show changes", L"Show fields"}));
    EXPECT_EQ(window_->MapWindowOf(2), nullptr);
    chooseShowMap = true;
    SendMessageW(box, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(box),
                 MAKELPARAM(rect.left + 10, rect.top + 10));
    Pump();
    map = window_->MapWindowOf(2);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(*map->Controller().Shown().selected, (tessary::scene::RecordRef{tessary::Wall, 1}));

    // The main window closing closes it.
    HWND mapHandle = map->Handle();
    window_.reset();
    EXPECT_FALSE(IsWindow(mapHandle));
}

TEST_F(MapWindows, NInTheChangesViewStepsBothPanelsToTheNextChangedPair) {
    const MapRecipe a = PickRoom();
    const MapRecipe b = ChangedPickRoom();
    LoadMap(1, a, "a.map");
    LoadMap(2, b, "b.map");
    tessary::win32::MapWindow* map = OpenMap(1);
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(IsWindowEnabled(Control(L"ChangesButton1")));
    Click(L"ChangesButton1");
    ASSERT_TRUE(map->Controller().ChangesShown());
    EXPECT_EQ(SendMessageW(Control(L"ChangesButton1"), BM_GETCHECK, 0, 0), BST_CHECKED);

    HWND view = map->View();
    const std::vector<WorkedRecord>& pairs = WorkedChangedPairs();
    ASSERT_EQ(pairs.size(), 2U);
    for (const WorkedRecord& pair : pairs) {
        PressMapKey(view, 'N');
        ExpectShown(1, a, pair.kind, pair.index);
        ExpectShown(2, b, pair.kind, pair.index);
    }
    PressMapKey(view, 'N', true);
    ExpectShown(1, a, pairs.front().kind, pairs.front().index);
    ExpectShown(2, b, pairs.front().kind, pairs.front().index);

    // A click on sprite 1, turned in B: both panels show it, compared.
    ClickAt(view, ViewPosition(*map, 1500, 500));
    ExpectShown(1, a, tessary::Sprite, 1);
    ExpectShown(2, b, tessary::Sprite, 1);
}

// What Windows takes from a window's class: the brush DefWindowProc erases it with, the cursor
// over it, the icon its caption and the task bar show, and the bytes it keeps for the window.
struct ClassLook {
    const wchar_t* name;
    bool buttonFaceBackground;
    bool applicationIcon;
    ULONG_PTR extraBytes;
};

constexpr std::array kClassLooks = {
    ClassLook{L"Form1", true, true, 0},
    ClassLook{L"Panel1", true, false, 0},
    ClassLook{L"Gauge1_Total", false, false, 2 * sizeof(LONG_PTR)},
    ClassLook{L"MapWindow1", true, true, 0},
    ClassLook{L"MapView1", false, false, 0},
};

TEST_F(MapWindows, EachOwnWindowHasTheCursorIconAndBackgroundOfItsKind) {
    LoadMap(1, PickRoom(), "classes.map");
    ASSERT_NE(OpenMap(1), nullptr);
    const auto arrow = reinterpret_cast<ULONG_PTR>(LoadCursorW(nullptr, IDC_ARROW));
    const auto icon = reinterpret_cast<ULONG_PTR>(LoadIconW(nullptr, IDI_APPLICATION));
    const auto buttonFace = reinterpret_cast<ULONG_PTR>(GetSysColorBrush(COLOR_BTNFACE));
    for (const ClassLook& look : kClassLooks) {
        HWND window = Control(look.name);
        const std::string name = tessary::win32::Utf8(look.name);
        EXPECT_EQ(GetClassLongPtrW(window, GCLP_HCURSOR), arrow) << name;
        EXPECT_EQ(GetClassLongPtrW(window, GCLP_HICON), look.applicationIcon ? icon : 0) << name;
        EXPECT_EQ(GetClassLongPtrW(window, GCLP_HBRBACKGROUND),
                  look.buttonFaceBackground ? buttonFace : 0)
            << name;
        EXPECT_EQ(GetClassLongPtrW(window, GCL_CBWNDEXTRA), look.extraBytes) << name;
    }
}

}  // namespace
}  // namespace testmap
