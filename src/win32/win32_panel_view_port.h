#pragma once

#include <functional>
#include <optional>
#include <string>

#include "controller/panel_controller.h"
#include "controller/panel_view_port.h"
#include "win32/panel_view.h"

namespace tessary::win32 {

// Asks the user for a map file to open, starting at startAt (UTF-8; empty for the dialog's
// folder); none when the dialog was cancelled. Tests put one in that answers at once.
using FileAsker = std::function<std::optional<std::string>(const std::string& startAt)>;

// The open dialog both panels share: how it asks, and the file it opens at, which a chosen or
// dropped file becomes.
struct SharedDialog {
    FileAsker ask;
    std::string fileName;
};

// The panel controller's port over a Win32 panel's native controls, and the controls' events
// passed on to the controller: one call for each, the rest is the controller's.
class Win32PanelViewPort : public PanelViewPort, public PanelEvents {
  public:
    Win32PanelViewPort(PanelView& view, SharedDialog& dialog) : view_(view), dialog_(dialog) {}

    // The controller the controls' events go to.
    void SetController(PanelController& controller) { controller_ = &controller; }

    // PanelEvents
    void OnLoad() override { controller_->Load(); }
    void OnReload() override { controller_->Reload(); }
    void OnKindClicked(ObjectKind kind) override { controller_->ChooseKind(kind); }
    void OnIndexChanged() override { controller_->OnIndexChanged(); }
    void OnSelectionChanged(RecordArea area) override { controller_->OnSelectionChanged(area); }
    void OnFileDropped(const std::string& fileName) override { controller_->LoadFile(fileName); }
    [[nodiscard]] std::string CellToolTip(RecordArea area, int byteOffset) const override {
        return controller_->CellToolTip(area, byteOffset);
    }

    // PanelViewPort
    void ShowHexDocument(RecordArea area, std::span<const std::uint8_t> rtf) override;
    void ShowHexText(RecordArea area, std::string_view text) override;
    [[nodiscard]] TextSelection HexSelection(RecordArea area) const override;
    void SelectHex(RecordArea area, int start, int length) override;
    void FocusHexBox(RecordArea area) override { view_.FocusHexBox(area); }
    void SetAreaCaption(RecordArea area, std::string_view caption) override {
        view_.SetAreaCaption(area, caption);
    }
    void SetKindEnabled(ObjectKind kind, bool enabled) override {
        view_.SetKindEnabled(kind, enabled);
    }
    void SetKindChecked(ObjectKind kind, bool checked) override {
        view_.SetKindChecked(kind, checked);
    }
    [[nodiscard]] int IndexValue() const override;
    void SetIndexValue(int value) override;
    void SetIndexMaximum(int maximum) override { view_.SetIndexMaximum(maximum); }
    void SetIndexEnabled(bool enabled) override { view_.SetIndexEnabled(enabled); }
    [[nodiscard]] bool IndexChangedFromKeyboard() const override {
        return view_.IndexChangedFromKeyboard();
    }
    void SetSelectionInfoRow(int row, std::string_view text) override {
        view_.SetSelectionInfoRow(row, text);
    }
    void SetHeaderRow(int row, std::string_view text) override { view_.SetHeaderRow(row, text); }
    [[nodiscard]] std::string StatusText() const override { return view_.StatusText(); }
    void SetStatusText(std::string_view text) override { view_.SetStatusText(text); }
    void EnableReload() override { view_.EnableReload(); }
    [[nodiscard]] std::optional<std::string> AskForMapFile() override;
    void SetDialogFileName(std::string_view fileName) override { dialog_.fileName = fileName; }
    void ReplaceLog(std::string_view text) override { view_.ReplaceLog(text); }
    void AddLogLine(std::string_view line) override { view_.AddLogLine(line); }
    void SetGaugeMaximum(int maximum) override { view_.SetGaugeMaximum(maximum); }
    void SetGaugeProgress(int progress) override { view_.SetGaugeProgress(progress); }
    void SetKindBar(ObjectKind kind, int percent) override { view_.SetKindBar(kind, percent); }
    void RepaintWindow() override { view_.RepaintWindow(); }
    void Beep() override { MessageBeep(MB_OK); }

  private:
    PanelView& view_;
    SharedDialog& dialog_;
    PanelController* controller_ = nullptr;
};

}  // namespace tessary::win32
