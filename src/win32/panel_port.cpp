#include "win32/panel_port.h"

#include "inspect/spin_value.h"

namespace tessary::win32 {

void PanelPort::ShowHexDocument(RecordArea area, std::span<const std::uint8_t> rtf) {
    view_.ShowDocument(area, {reinterpret_cast<const char*>(rtf.data()), rtf.size()});
}

void PanelPort::ShowHexText(RecordArea area, std::string_view text) {
    view_.ShowPlainText(area, text);
}

// A RichEdit keeps no direction of its selection: its anchor is taken to be its start.
BoxSelection PanelPort::HexSelection(RecordArea area) const {
    const TextSelection selection = view_.Selection(area);
    return {.Anchor = selection.start, .Caret = selection.start + selection.length};
}

// A RichEdit tells of a selection that moved only; the port promises the event for every
// selection made.
void PanelPort::SelectHex(RecordArea area, int start, int length) {
    const TextSelection before = view_.Selection(area);
    view_.SetSelection(area, {start, length});
    if (view_.Selection(area) == before) {
        controller_->OnSelectionChanged(area);
    }
}

int PanelPort::IndexValue() const {
    return SpinValue(view_.SpinText(), 0);
}

// The spin edit's own arrows step within 0 up to the maximum.
void PanelPort::SetIndexValue(int value) {
    view_.SetSpinText(std::to_string(ClampSpinValue(value, 0, view_.SpinMaximum())));
}

std::optional<std::string> PanelPort::AskForMapFile() {
    std::optional<std::string> chosen = dialog_.ask(dialog_.fileName);
    if (chosen.has_value()) {
        dialog_.fileName = *chosen;
    }
    return chosen;
}

}  // namespace tessary::win32
