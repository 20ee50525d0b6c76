#pragma once

#include <windows.h>

// The gauge of bytes read: a framed bar filled to its percentage, with the percentage written
// over it. Windows has no control that writes its value, so this one draws itself.
namespace tessary::win32 {

inline constexpr const wchar_t* kGaugeClass = L"TessaryGauge";

// Messages the gauge takes: its maximum (its minimum is 0) and its progress in wParam, and
// its percentage as the result of kGaugeGetPercent.
inline constexpr UINT kGaugeSetMaximum = WM_APP + 1;
inline constexpr UINT kGaugeSetProgress = WM_APP + 2;
inline constexpr UINT kGaugeGetPercent = WM_APP + 3;

void RegisterGaugeClass(HINSTANCE instance);

}  // namespace tessary::win32
