#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

// Where the designer put the window's controls at 96 DPI, in client pixels of each control's
// parent: the numbers the Qt and the Win32 window tests both hold their windows to. They are
// written out here, not read from src/layout, so that a wrong number there fails the tests.
namespace testmap {

struct ClientSize {
    int width = 0;
    int height = 0;
};

// The window's client area as designed, and the smallest it may become.
inline constexpr ClientSize kDesignedClient{704, 495};
inline constexpr ClientSize kSmallestClient{704, 424};

struct DesignedControlPlace {
    std::string_view name;  // the control's object name; in a panel, '#' is the panel's number
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The controls whose parent is the window.
inline constexpr std::array kWindowControlPlaces = {
    DesignedControlPlace{"Gauge1_Total", 0, 0, 169, 16},
    DesignedControlPlace{"ProgressBar2", 0, 16, 55, 9},
    DesignedControlPlace{"ProgressBar3", 56, 16, 55, 9},
    DesignedControlPlace{"ProgressBar4", 112, 16, 55, 9},
    DesignedControlPlace{"Memo1", 176, 0, 297, 81},
    DesignedControlPlace{"Panel1", 0, 88, 352, 407},
    DesignedControlPlace{"Panel2", 352, 88, 352, 407},
};

// The controls whose parent is a panel. The spin edit's place holds its arrows as well.
inline constexpr std::array kPanelControlPlaces = {
    DesignedControlPlace{"GroupBox#", 80, 8, 65, 73},
    DesignedControlPlace{"Button#_LOAD", 8, 8, 65, 25},
    DesignedControlPlace{"Button#_RELOAD", 8, 40, 65, 25},
    DesignedControlPlace{"RichEdit#_Base", 8, 125, 336, 53},
    DesignedControlPlace{"RichEdit#_Extra", 8, 194, 336, 68},
    DesignedControlPlace{"ListView#", 8, 266, 336, 118},
    DesignedControlPlace{"StatusBar#", 2, 386, 348, 19},
    DesignedControlPlace{"SpinEdit#", 80, 80, 65, 22},
    DesignedControlPlace{"ListView#_Header", 152, 8, 193, 113},
};

// A panel's labels size themselves to their captions: only their top-left corner is designed.
inline constexpr std::array kPanelLabelCorners = {
    DesignedControlPlace{"Label#Base", 8, 109},
    DesignedControlPlace{"Label#Extra", 8, 178},
};

// The kind buttons, from the top-left corner of their kind group (GroupBox#).
inline constexpr std::array kKindButtonPlaces = {
    DesignedControlPlace{"RadioButton#_Sector", 8, 16, 49, 17},
    DesignedControlPlace{"RadioButton#_Wall", 8, 32, 49, 17},
    DesignedControlPlace{"RadioButton#_Sprite", 8, 48, 49, 17},
};

// The designed place of a control of the window or of a panel, by its name as the tables spell
// it.
constexpr const DesignedControlPlace& DesignedPlaceOf(std::string_view name) {
    for (const DesignedControlPlace& place : kWindowControlPlaces) {
        if (place.name == name) {
            return place;
        }
    }
    for (const DesignedControlPlace& place : kPanelControlPlaces) {
        if (place.name == name) {
            return place;
        }
    }
    throw std::out_of_range("no designed place for this name");
}

// A panel's control's name in panel (1 or 2).
inline std::string InPanel(std::string_view name, int panel) {
    std::string named(name);
    named.replace(named.find('#'), 1, std::to_string(panel));
    return named;
}

}  // namespace testmap
