#pragma once

#include "controller/panel_view_port.h"

namespace tessary {

class OpenDialog;
class PanelView;
struct ProgressStrip;

// A panel's controls as its controller sees them: the panel's own widgets, and the top strip
// and the open dialog that both panels share. Each call is the widget call it names; the
// widgets raise the events the controller expects themselves.
class QtPanelViewPort : public PanelViewPort {
  public:
    QtPanelViewPort(PanelView& view, const ProgressStrip& progress, OpenDialog& openDialog)
        : view_(view), progress_(progress), openDialog_(openDialog) {}

    void ShowHexDocument(RecordArea area, std::span<const std::uint8_t> rtf) override;
    void ShowHexText(RecordArea area, std::string_view text) override;
    [[nodiscard]] TextSelection HexSelection(RecordArea area) const override;
    void SelectHex(RecordArea area, int start, int length) override;
    void FocusHexBox(RecordArea area) override;
    void SetAreaCaption(RecordArea area, std::string_view caption) override;
    void SetKindEnabled(ObjectKind kind, bool enabled) override;
    void SetKindChecked(ObjectKind kind, bool checked) override;
    [[nodiscard]] int IndexValue() const override;
    void SetIndexValue(int value) override;
    void SetIndexMaximum(int maximum) override;
    void SetIndexEnabled(bool enabled) override;
    [[nodiscard]] bool IndexChangedFromKeyboard() const override;
    void SetSelectionInfoRow(int row, std::string_view text) override;
    void SetHeaderRow(int row, std::string_view text) override;
    [[nodiscard]] std::string StatusText() const override;
    void SetStatusText(std::string_view text) override;
    void EnableReload() override;
    [[nodiscard]] std::optional<std::string> AskForMapFile() override;
    void SetDialogFileName(std::string_view fileName) override;
    void ReplaceLog(std::string_view text) override;
    void AddLogLine(std::string_view line) override;
    void SetGaugeMaximum(int maximum) override;
    void SetGaugeProgress(int progress) override;
    void SetKindBar(ObjectKind kind, int percent) override;
    void RepaintWindow() override;
    void Beep() override;

  private:
    PanelView& view_;
    const ProgressStrip& progress_;
    OpenDialog& openDialog_;
};

}  // namespace tessary
