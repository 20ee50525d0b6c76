#pragma once

#include <windows.h>

namespace tessary::win32 {

// The window class of a panel: a double bevel around its controls, whose messages it hands to
// the PanelView given as its creation parameter.
inline constexpr const wchar_t* kPanelClass = L"TessaryPanel";

void RegisterPanelClass(HINSTANCE instance);

}  // namespace tessary::win32
