#include "win32/panel_port.h"

#include <charconv>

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

// The number the spin edit's text holds, with an optional sign; the minimum, 0, for any other
// text.
int PanelPort::IndexValue() const {
    std::string text = view_.SpinText();
    if (text.starts_with('+')) {
        text.erase(0, 1);
    }
    int value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && !text.empty() ? value : 0;
}

// Clamped into 0 up to the maximum, unless the maximum is 0, as the spin edit's own steps are.
void PanelPort::SetIndexValue(int value) {
    const int maximum = view_.SpinMaximum();
    int shown = value;
    if (maximum != 0) {
        shown = value < 0 ? 0 : (value > maximum ? maximum : value);
    }
    view_.SetSpinText(std::to_string(shown));
}

std::optional<std::string> PanelPort::AskForMapFile() {
    std::optional<std::string> chosen = dialog_.ask(dialog_.fileName);
    if (chosen.has_value()) {
        dialog_.fileName = *chosen;
    }
    return chosen;
}

}  // namespace tessary::win32
