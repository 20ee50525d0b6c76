#pragma once

#include <array>
#include <string_view>

#include "map/object_kind.h"

// Where the window's controls stand at 96 DPI, in client pixels of their parent, and which of
// the parent's edges each keeps its distance to: the numbers both front-ends place their
// controls by. No toolkit type appears here.
namespace tessary::designed {

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const Rect&, const Rect&) = default;
};

// Which edges of its parent a control keeps its distance to when the parent is resized.
struct Edges {
    bool left = true;
    bool top = true;
    bool right = false;
    bool bottom = false;
    // The control sizes itself (a label fitting its caption): only its position follows.
    bool keepsOwnSize = false;
};

struct Place {
    Rect rect;
    Edges edges;
};

inline constexpr Edges kLeftTop{};
inline constexpr Edges kLeftTopRight{.right = true};
inline constexpr Edges kAllSides{.right = true, .bottom = true};
inline constexpr Edges kLeftRightBottom{.top = false, .right = true, .bottom = true};
inline constexpr Edges kLeftBottomOwnSize{.top = false, .bottom = true, .keepsOwnSize = true};

// Where a control designed at place inside a parent of designedWidth × designedHeight stands
// when the parent measures width × height. Anchored to both opposite edges it stretches; to the
// far edge only it moves; to the near edge only it stays.
[[nodiscard]] constexpr Rect Anchored(const Place& place, int designedWidth, int designedHeight,
                                      int width, int height) {
    const auto axis = [](int position, int length, int growth, bool nearEdge, bool farEdge) {
        if (nearEdge && farEdge) {
            return std::array<int, 2>{position, length + growth};
        }
        if (farEdge) {
            return std::array<int, 2>{position + growth, length};
        }
        return std::array<int, 2>{position, length};
    };
    const auto [x, w] = axis(place.rect.x, place.rect.width, width - designedWidth,
                             place.edges.left, place.edges.right);
    const auto [y, h] = axis(place.rect.y, place.rect.height, height - designedHeight,
                             place.edges.top, place.edges.bottom);
    return {x, y, w, h};
}

// The window: its client area as designed and the smallest it may become.
inline constexpr int kClientWidth = 704;
inline constexpr int kClientHeight = 495;
inline constexpr int kMinimumClientWidth = 704;
inline constexpr int kMinimumClientHeight = 424;
// Where the window first appears on the screen.
inline constexpr int kWindowLeft = 70;
inline constexpr int kWindowTop = 35;
inline constexpr std::string_view kWindowTitle = "Tessary";

// A panel's map window: its client area at first, and the smallest that still shows the toggle,
// a map to click in and the status bar's names.
inline constexpr int kMapClientWidth = 800;
inline constexpr int kMapClientHeight = 600;
inline constexpr int kMapMinimumClientWidth = 360;
inline constexpr int kMapMinimumClientHeight = 240;

// The window's top strip and its two panels.
inline constexpr Place kGauge{{0, 0, 169, 16}, kLeftTop};
inline constexpr std::array<Place, kKindCount> kBars = {{
    {{0, 16, 55, 9}, kLeftTop},    // sectors
    {{56, 16, 55, 9}, kLeftTop},   // walls
    {{112, 16, 55, 9}, kLeftTop},  // sprites
}};
inline constexpr Place kLog{{176, 0, 297, 81}, kLeftTopRight};
inline constexpr Place kLeftPanel{{0, 88, 352, 407}, {.bottom = true}};
inline constexpr Place kRightPanel{{352, 88, 352, 407},
                                   {.left = false, .right = true, .bottom = true}};

// A panel's controls, inside the panel.
inline constexpr int kPanelWidth = 352;
inline constexpr int kPanelHeight = 407;
inline constexpr int kPanelMinimumWidth = 352;
// The double bevel around a panel, which its docked status bar stays inside.
inline constexpr int kPanelBevel = 2;
inline constexpr int kStatusBarHeight = 19;

inline constexpr Place kBaseLabel{{8, 109, 24, 13}, kLeftBottomOwnSize};
inline constexpr Place kExtraLabel{{8, 178, 24, 13}, kLeftBottomOwnSize};
inline constexpr Place kKindGroup{{80, 8, 65, 73}, kLeftTop};
// A kind button inside the kind group, in kind order.
[[nodiscard]] constexpr Rect KindButtonRect(ObjectKind kind) {
    return {8, 16 + 16 * static_cast<int>(KindIndex(kind)), 49, 17};
}
inline constexpr std::array<std::string_view, kKindCount> kKindCaptions = {"Sector", "Wall",
                                                                           "Sprite"};
inline constexpr Place kLoadButton{{8, 8, 65, 25}, kLeftTop};
inline constexpr Place kReloadButton{{8, 40, 65, 25}, kLeftTop};
inline constexpr Place kBaseBox{{8, 125, 336, 53}, kLeftRightBottom};
inline constexpr Place kExtraBox{{8, 194, 336, 68}, kLeftRightBottom};
inline constexpr Place kSelectionInfoList{{8, 266, 336, 118}, kLeftRightBottom};
inline constexpr Place kSpinEdit{{80, 80, 65, 22}, kLeftTop};
inline constexpr Place kHeaderList{{152, 8, 193, 113}, kAllSides};

// The report lists: the width of their caption column; the selection list draws grid lines.
inline constexpr int kSelectionInfoCaptionWidth = 50;
inline constexpr int kHeaderCaptionWidth = 75;
inline constexpr std::array<std::string_view, 8> kSelectionInfoCaptions = {
    "Selection", "8bitsign", "8bit", "16bitsign", "16bit", "32bitsign", "32bit", "binary",
};

}  // namespace tessary::designed
