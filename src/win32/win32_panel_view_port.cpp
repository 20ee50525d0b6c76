#include "win32/win32_panel_view_port.h"

#include "inspect/spin_value.h"

namespace tessary::win32 {

void Win32PanelViewPort::ShowHexDocument(RecordArea area, std::span<const std::uint8_t> rtf) {
    view_.ShowDocument(area, {reinterpret_cast<const char*>(rtf.data()), rtf.size()});
}

void Win32PanelViewPort::ShowHexText(RecordArea area, std::string_view text) {
    view_.ShowPlainText(area, text);
}

TextSelection Win32PanelViewPort::HexSelection(RecordArea area) const {
    return view_.HexSelection(area);
}

// A RichEdit tells of a selection that moved only; the port promises the event for every
// selection made.
void Win32PanelViewPort::SelectHex(RecordArea area, int start, int length) {
    const TextSelection before = view_.HexSelection(area);
    view_.SelectHex(area, {.Anchor = start, .Caret = start + length});
    if (view_.HexSelection(area) == before) {
        controller_->OnSelectionChanged(area);
    }
}

int Win32PanelViewPort::IndexValue() const {
    return SpinValue(view_.IndexText(), 0);
}

// The spin edit's own arrows step within 0 up to the maximum.
void Win32PanelViewPort::SetIndexValue(int value) {
    view_.SetIndexText(std::to_string(ClampSpinValue(value, 0, view_.IndexMaximum())));
}

std::optional<std::string> Win32PanelViewPort::AskForMapFile() {
    std::optional<std::string> chosen = dialog_.ask(dialog_.fileName);
    if (chosen.has_value()) {
        dialog_.fileName = *chosen;
    }
    return chosen;
}

}  // namespace tessary::win32
