/*
 * Shows a map scene in a child window and turns mouse, wheel and key messages into calls on its
 * controller. HandleMessage deals with the font itself, leaves everything to Windows while there
 * is no controller, and otherwise passes the message to Dispatch. What is drawn comes from the
 * controller's scene and transform at the moment of painting; the view keeps no copy of either.
 */
#include "win32/map_view.h"

#include <windowsx.h>

#include "controller/map_view_controller.h"
#include "win32/command_keys.h"
#include "win32/guarded.h"
#include "win32/scene_gdi.h"

namespace tessary::win32 {

namespace {

constexpr const wchar_t* kMapViewClass = L"TessaryMapView";

// The sign matters: while the mouse is captured, the pointer can be left of or above the view.
// Read as an unsigned word, -5 would become 65531.
ViewPoint PointOf(LPARAM lParam) {
    return {static_cast<double>(GET_X_LPARAM(lParam)), static_cast<double>(GET_Y_LPARAM(lParam))};
}

}  // namespace

void MapView::RegisterViewClass(HINSTANCE instance) {
    RegisterWindowClass(instance, {.name = kMapViewClass, .procedure = WindowProcedure<MapView>});
}

MapView::MapView(HWND parent) {
    // The handle returned here is not stored. This object goes along as the creation parameter,
    // through which the window procedure can find it.
    CreateWindowExW(WS_EX_CLIENTEDGE, kMapViewClass, L"",
                    WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP, 0, 0, 0, 0, parent,
                    nullptr, GetModuleHandleW(nullptr), this);
}

LRESULT MapView::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SETFONT:
            // Handled before the controller check, so a font sent before the controller is set is
            // not lost.
            font_ = reinterpret_cast<HFONT>(wParam);
            if (LOWORD(lParam) != 0) {
                InvalidateRect(window_, nullptr, FALSE);
            }
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(font_);
        default:
            break;
    }
    // Messages already arrive while the window is being created, before a controller can be set.
    // Dispatch relies on this check and uses the pointer without testing it.
    if (controller_ == nullptr) {
        return DefWindowProcW(window_, message, wParam, lParam);
    }
    LRESULT result = 0;
    Guarded(window_, [&] { result = Dispatch(message, wParam, lParam); });
    return result;
}

LRESULT MapView::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    MapViewController& controller = *controller_;
    switch (message) {
        case WM_PAINT:
            Paint();
            return 0;
        case WM_PRINTCLIENT: {
            RECT client;
            GetClientRect(window_, &client);
            // Draws into the device context the sender supplies, so BeginPaint has no part in it.
            PaintInto(reinterpret_cast<HDC>(wParam), client);
            return 0;
        }
        case WM_ERASEBKGND:
            // The paint covers every pixel.
            return 1;
        case WM_SIZE:
            controller.Resize(LOWORD(lParam), HIWORD(lParam));
            return 0;
        case WM_LBUTTONDOWN:
            SetFocus(window_);
            // The release is ours even when the pointer has left the view by then.
            SetCapture(window_);
            controller.Press(PointOf(lParam));
            return 0;
        case WM_MOUSEMOVE:
            // The button state tells the controller a drag from a plain hover.
            controller.MoveTo(PointOf(lParam), (wParam & MK_LBUTTON) != 0);
            return 0;
        case WM_LBUTTONUP:
            // The capture may have gone to another window since the press. The controller is told
            // of the release either way, so that a press does not stay open.
            if (GetCapture() == window_) {
                ReleaseCapture();
            }
            controller.Release(PointOf(lParam));
            return 0;
        case WM_MOUSEWHEEL: {
            // The wheel's point is on the screen; one notch is WHEEL_DELTA, a touchpad sends
            // parts of one.
            POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            ScreenToClient(window_, &at);
            // Divided as doubles, so part of a notch survives: a delta of 60 gives 0.5, where
            // whole numbers would give 0. Turning the wheel towards the user gives a negative
            // value.
            controller.Wheel({static_cast<double>(at.x), static_cast<double>(at.y)},
                             GET_WHEEL_DELTA_WPARAM(wParam) / static_cast<double>(WHEEL_DELTA));
            return 0;
        }
        case WM_KEYDOWN: {
            const std::optional<CommandKey> key = CommandKeyOf(wParam);
            // A negative key state means that Shift is down. Keys the controller does not use go
            // on to the default handling.
            if (key && controller.PressKey(*key, GetKeyState(VK_SHIFT) < 0)) {
                return 0;
            }
            return DefWindowProcW(window_, message, wParam, lParam);
        }
        case WM_GETDLGCODE:
            // Without this, a message loop using IsDialogMessageW would take the arrow keys to
            // move between controls. Tab is not asked for, so it still leaves the view.
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        default:
            return DefWindowProcW(window_, message, wParam, lParam);
    }
}

void MapView::Paint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window_, &paint);
    RECT client;
    GetClientRect(window_, &client);
    // A bitmap without area is no use, but the BeginPaint and EndPaint pair must still run, or
    // Windows would keep sending WM_PAINT.
    if (IsRectEmpty(&client) != FALSE) {
        EndPaint(window_, &paint);
        return;
    }
    // Painted whole into a bitmap and copied at once: the screen never shows a half-drawn map.
    HDC memory = CreateCompatibleDC(dc);
    // Made to match the window's context, not the memory one: a new memory context holds a
    // monochrome bitmap, and matching that would lose the colours.
    HBITMAP bitmap = CreateCompatibleBitmap(dc, client.right, client.bottom);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    PaintInto(memory, client);
    BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
    // A bitmap cannot be deleted while it is selected, so the old one is put back first.
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    EndPaint(window_, &paint);
}

// Shared by WM_PAINT and WM_PRINTCLIENT, so both give the same picture. The legend is drawn last,
// over the scene, and is not given the transform.
void MapView::PaintInto(HDC dc, const RECT& client) {
    PaintScene(dc, client, controller_->Shown(), controller_->Transform());
    PaintLegend(dc, controller_->Shown(), font_);
}

}  // namespace tessary::win32
