#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "inspect/text_selection.h"
#include "map/object_kind.h"
#include "map/record_area.h"

namespace tessary {

// What a panel's controller needs of the controls that show the panel, one toolkit's
// implementation at a time (the Qt widgets, the native Win32 controls, a test's fake). The
// controller owns every decision; the view only shows and reports.
//
// Events run synchronously and may re-enter the controller from inside these calls, exactly
// where a real control raises them:
// - a hex box whose selection moves (by the user, by SelectHex, or because its content was
//   replaced and the old selection no longer fits) calls PanelController::OnSelectionChanged
//   before the call that moved it returns; SelectHex raises it even when nothing moved, and a
//   box that takes the focus (FocusHexBox included) raises it too, as it is entered;
// - a spin edit whose text changes (by the user or by SetIndexValue) calls
//   PanelController::OnIndexChanged before the call returns; a write that leaves the text as it
//   is raises nothing.
// All text is UTF-8. Character positions count the characters of the box's plain text.
class PanelViewPort {
  public:
    virtual ~PanelViewPort() = default;

    // The hex boxes, one per area. Replacing the content leaves a caret at 0. The document is a
    // complete RTF document, shown with its colours as RichEdit shows it.
    virtual void ShowHexDocument(RecordArea area, std::span<const std::uint8_t> rtf) = 0;
    virtual void ShowHexText(RecordArea area, std::string_view text) = 0;
    [[nodiscard]] virtual TextSelection HexSelection(RecordArea area) const = 0;
    // Anchor at start, caret at start + length, both clamped to the box's text.
    virtual void SelectHex(RecordArea area, int start, int length) = 0;
    virtual void FocusHexBox(RecordArea area) = 0;

    // The caption above a hex box ("Base: 40 (0x28) bytes").
    virtual void SetAreaCaption(RecordArea area, std::string_view caption) = 0;

    // The kind buttons: a kind button is checked by the user's click on it, by the control.
    virtual void SetKindEnabled(ObjectKind kind, bool enabled) = 0;
    virtual void SetKindChecked(ObjectKind kind, bool checked) = 0;

    // The index spin edit, its minimum 0. Its value is the number its text holds, unclamped
    // while the user types; a text that is no integer reads as the minimum. A write is clamped
    // into 0..maximum, unless the maximum is 0 too (a maximum below 0 turns every write into
    // 0), and is then shown as its decimal text.
    [[nodiscard]] virtual int IndexValue() const = 0;
    virtual void SetIndexValue(int value) = 0;
    virtual void SetIndexMaximum(int maximum) = 0;
    virtual void SetIndexEnabled(bool enabled) = 0;
    // While a change of the spin edit is being handled: whether the user made it by typing,
    // by arrow keys or by the mouse wheel over it, the ways that expect the focus to stay there.
    [[nodiscard]] virtual bool IndexChangedFromKeyboard() const = 0;

    // The report lists: the value column of a row, counted as kSelectionInfoRows
    // (inspect/selection_info.h) and kHeaderRowNames (mapfile/header_values.h) count them.
    virtual void SetSelectionInfoRow(int row, std::string_view text) = 0;
    virtual void SetHeaderRow(int row, std::string_view text) = 0;

    // The panel's status bar, which names the file it shows, and its RELOAD button.
    [[nodiscard]] virtual std::string StatusText() const = 0;
    virtual void SetStatusText(std::string_view text) = 0;
    virtual void EnableReload() = 0;

    // The open dialog both panels share. It opens where its file name points (or in its
    // initial folder) and returns the chosen file, which becomes its file name, or nothing when
    // cancelled.
    [[nodiscard]] virtual std::optional<std::string> AskForMapFile() = 0;
    virtual void SetDialogFileName(std::string_view fileName) = 0;

    // The top strip both panels share, as a load reports to it: the log, the gauge of bytes
    // read, a bar per kind (percent) and a repaint of the window once the counts are known.
    virtual void ReplaceLog(std::string_view text) = 0;
    virtual void AddLogLine(std::string_view line) = 0;
    virtual void SetGaugeMaximum(int maximum) = 0;
    virtual void SetGaugeProgress(int progress) = 0;
    virtual void SetKindBar(ObjectKind kind, int percent) = 0;
    virtual void RepaintWindow() = 0;

    // The system's beep, as at the end of a text search.
    virtual void Beep() = 0;
};

}  // namespace tessary
