#include "win32/cell_tips.h"

#include <commctrl.h>
#include <richedit.h>
#include <windowsx.h>

#include <algorithm>
#include <cstdlib>

#include "inspect/hex_text.h"
#include "win32/wide_text.h"

namespace tessary::win32 {

namespace {

constexpr UINT_PTR kHoverTimer = 0x7E57;

POINT CharacterPoint(HWND box, int charPos) {
    POINTL point{};
    SendMessageW(box, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&point), charPos);
    return {point.x, point.y};
}

// The character drawn at point, or -1 where there is none. EM_CHARFROMPOS names the nearest
// character even far from the text, so the point is checked against that character's box: as
// wide as the step to its neighbour on the line, as high as the step between lines (about twice
// a cell's width in the boxes' fixed font while the text has one line).
int CharacterAt(HWND box, POINT point) {
    const int length = TextLength(box);
    POINTL at{point.x, point.y};
    const int nearest =
        static_cast<int>(SendMessageW(box, EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&at)));
    if (length == 0 || nearest < 0) {
        return -1;
    }
    const auto lineOf = [box](int charPos) {
        return static_cast<int>(SendMessageW(box, EM_EXLINEFROMCHAR, 0, charPos));
    };
    for (int charPos : {nearest - 1, nearest}) {
        if (charPos < 0 || charPos >= length) {
            continue;
        }
        const POINT origin = CharacterPoint(box, charPos);
        const bool lastOnLine = charPos + 1 >= length || lineOf(charPos + 1) != lineOf(charPos);
        const int neighbour = lastOnLine ? charPos - 1 : charPos + 1;
        if (neighbour < 0 || lineOf(neighbour) != lineOf(charPos)) {
            continue;
        }
        const int width = std::abs(CharacterPoint(box, neighbour).x - origin.x);
        const int lines = static_cast<int>(SendMessageW(box, EM_GETLINECOUNT, 0, 0));
        const int height =
            lines > 1
                ? CharacterPoint(box, static_cast<int>(SendMessageW(box, EM_LINEINDEX, 1, 0))).y -
                      CharacterPoint(box, 0).y
                : 2 * width;
        if (point.x >= origin.x && point.x < origin.x + width && point.y >= origin.y &&
            point.y < origin.y + height) {
            return charPos;
        }
    }
    return -1;
}

}  // namespace

int TextLength(HWND box) {
    GETTEXTLENGTHEX length{GTL_NUMCHARS | GTL_PRECISE, 1200};
    return static_cast<int>(
        SendMessageW(box, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&length), 0));
}

CellTips::CellTips(HWND panel, std::array<HWND, 2> boxes, TextOf textOf)
    : boxes_(boxes), textOf_(std::move(textOf)) {
    tip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                           WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, panel, nullptr, GetModuleHandleW(nullptr),
                           nullptr);
    // One tool placed by the program where the hovered cell is, so that each cell has its own
    // text and the tip does not follow the mouse within a cell.
    tool_.cbSize = sizeof(tool_);
    tool_.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    tool_.hwnd = panel;
    tool_.uId = 1;
    tool_.lpszText = const_cast<wchar_t*>(L"");
    SendMessageW(tip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool_));
    // A maximum width makes the tip break its text into lines.
    SendMessageW(tip_, TTM_SETMAXTIPWIDTH, 0, 1000);
    for (std::size_t k = 0; k < boxes_.size(); ++k) {
        hooks_.at(k) = std::make_unique<ControlHook>(
            boxes_.at(k), [this, k](HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
                return OnBoxMessage(k, box, message, wParam, lParam);
            });
    }
}

CellTips::~CellTips() {
    for (HWND box : boxes_) {
        if (IsWindow(box) != FALSE) {
            KillTimer(box, kHoverTimer);
        }
    }
    DestroyWindow(tip_);
}

LRESULT CellTips::OnBoxMessage(std::size_t boxIndex, HWND box, UINT message, WPARAM wParam,
                               LPARAM lParam) {
    switch (message) {
        case WM_MOUSEMOVE:
            OnMouseMove(box, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            break;
        case WM_TIMER:
            if (wParam == kHoverTimer) {
                KillTimer(box, kHoverTimer);
                ShowTip();
                return 0;
            }
            break;
        case WM_MOUSELEAVE:
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MOUSEWHEEL:
        case WM_VSCROLL:
        case WM_KEYDOWN:
            HideTip();
            // The next move over any cell, this one too, rests anew.
            hovered_ = {};
            break;
        case WM_NCDESTROY:
            KillTimer(box, kHoverTimer);
            break;
        default:
            break;
    }
    return hooks_.at(boxIndex)->Forward(box, message, wParam, lParam);
}

void CellTips::OnMouseMove(HWND box, POINT point) {
    const Hovered now{box, ByteAtCharacter(CharacterAt(box, point), TextLength(box))};
    if (now == hovered_) {
        return;
    }
    HideTip();
    hovered_ = now;
    if (now.byteOffset < 0) {
        return;
    }
    TRACKMOUSEEVENT leave{sizeof(leave), TME_LEAVE, box, 0};
    TrackMouseEvent(&leave);
    const auto delay = static_cast<UINT>(SendMessageW(tip_, TTM_GETDELAYTIME, TTDT_INITIAL, 0));
    SetTimer(box, kHoverTimer, delay, nullptr);
}

void CellTips::ShowTip() {
    if (hovered_.byteOffset < 0) {
        return;
    }
    std::wstring text = Wide(textOf_(AreaOf(hovered_.box), hovered_.byteOffset));
    if (text.empty()) {
        return;
    }
    for (std::size_t at = text.find(L'\n'); at != std::wstring::npos;
         at = text.find(L'\n', at + 2)) {
        text.insert(at, 1, L'\r');
    }
    tool_.lpszText = text.data();
    SendMessageW(tip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool_));
    tool_.lpszText = nullptr;  // the tip keeps its own copy
    // Below the cell's digits, as a tip stands below the mouse.
    const int cellStart = hovered_.byteOffset * kCellWidth;
    POINT below = CharacterPoint(hovered_.box, cellStart);
    const POINT next = CharacterPoint(hovered_.box, cellStart + 2);
    below.y += 2 * std::abs(next.x - below.x);
    ClientToScreen(hovered_.box, &below);
    SendMessageW(tip_, TTM_TRACKPOSITION, 0, MAKELPARAM(below.x, below.y));
    SendMessageW(tip_, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool_));
    // Kept within the monitor's work area, as the system keeps a tip that follows the mouse: a
    // tracked tip stands where it is put, and beside the screen's edge it lost its lines' ends.
    RECT shown;
    GetWindowRect(tip_, &shown);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromPoint(below, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    const LONG moveX =
        std::max(work.left - shown.left, std::min<LONG>(0, work.right - shown.right));
    const LONG moveY =
        std::max(work.top - shown.top, std::min<LONG>(0, work.bottom - shown.bottom));
    if (moveX != 0 || moveY != 0) {
        SendMessageW(tip_, TTM_TRACKPOSITION, 0, MAKELPARAM(below.x + moveX, below.y + moveY));
    }
}

void CellTips::HideTip() {
    for (HWND box : boxes_) {
        KillTimer(box, kHoverTimer);
    }
    SendMessageW(tip_, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool_));
}

}  // namespace tessary::win32
