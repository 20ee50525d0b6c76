#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "controller/panel_controller.h"
#include "controller/panel_view_port.h"
#include "inspect/selection_info.h"
#include "mapfile/header_values.h"

namespace testview {

// What a hex box of the fake shows: its plain text and, for an RTF document, which cells
// (bytes) are red.
struct FakeHexBox {
    std::string text;
    bool rich = false;
    std::vector<bool> redCells;
    tessary::TextSelection selection;
};

// A panel's controls with no toolkit at all: it records what the controller shows and, as the
// real controls do, re-enters the controller from inside the calls that raise an event (a hex
// box's selection moved or the box entered, the spin edit's text changed). The test acts as the
// user through its Click*, Type* and Select* helpers. Every call is also written to a journal,
// which two panels may share, so that the order of what both show can be checked.
class FakePanelView : public tessary::PanelViewPort {
  public:
    FakePanelView(int number, std::vector<std::string>& journal)
        : number_(number), journal_(journal) {}

    void Attach(tessary::PanelController& controller) { controller_ = &controller; }

    // The user's actions.
    void ClickKind(tessary::ObjectKind kind);
    // Types text into the spin edit, replacing what it holds; the focus is there.
    void TypeIndex(std::string_view text);
    // Clicks the spin edit's up or down arrow button, as the mouse does.
    void ClickIndexArrow(bool up);
    // Drags a selection in a box from anchor to caret, the box taking the focus first.
    void DragSelection(tessary::RecordArea area, int anchor, int caret);

    // What the controls show.
    [[nodiscard]] const FakeHexBox& Box(tessary::RecordArea area) const {
        return boxes_.at(Slot(area));
    }
    [[nodiscard]] std::optional<tessary::RecordArea> Focus() const { return focus_; }
    [[nodiscard]] const std::string& Caption(tessary::RecordArea area) const {
        return captions_.at(Slot(area));
    }
    [[nodiscard]] bool KindEnabled(tessary::ObjectKind kind) const {
        return kindEnabled_.at(tessary::KindIndex(kind));
    }
    [[nodiscard]] bool KindChecked(tessary::ObjectKind kind) const {
        return kindChecked_.at(tessary::KindIndex(kind));
    }
    [[nodiscard]] const std::string& IndexText() const { return indexText_; }
    [[nodiscard]] int IndexMaximum() const { return indexMaximum_; }
    [[nodiscard]] bool IndexEnabled() const { return indexEnabled_; }
    [[nodiscard]] const std::array<std::string, tessary::kSelectionInfoRows>& SelectionInfo()
        const {
        return selectionInfo_;
    }
    [[nodiscard]] const std::string& HeaderRow(int row) const {
        return headerRows_.at(static_cast<std::size_t>(row));
    }
    [[nodiscard]] bool ReloadEnabled() const { return reloadEnabled_; }
    [[nodiscard]] const std::vector<std::string>& Log() const { return log_; }
    [[nodiscard]] int GaugeProgress() const { return gaugeProgress_; }
    [[nodiscard]] int BarPercent(tessary::ObjectKind kind) const {
        return bars_.at(tessary::KindIndex(kind));
    }
    // The highest each bar reached in the last load, since it falls back to 0 after it.
    [[nodiscard]] int BarPeak(tessary::ObjectKind kind) const {
        return barPeaks_.at(tessary::KindIndex(kind));
    }
    [[nodiscard]] const std::string& DialogFileName() const { return dialogFileName_; }
    [[nodiscard]] int DialogsShown() const { return dialogsShown_; }
    [[nodiscard]] int Beeps() const { return beeps_; }
    // Makes the next plain-text refill of a box fail, as a control that runs out of memory.
    void FailNextRefill() { failNextRefill_ = true; }
    // The open dialog's next answer: a path, or nothing to cancel it.
    void AnswerDialogWith(std::optional<std::string> path) { dialogAnswer_ = std::move(path); }

    // PanelViewPort.
    void ShowHexDocument(tessary::RecordArea area, std::span<const std::uint8_t> rtf) override;
    void ShowHexText(tessary::RecordArea area, std::string_view text) override;
    [[nodiscard]] tessary::TextSelection HexSelection(tessary::RecordArea area) const override;
    void SelectHex(tessary::RecordArea area, int start, int length) override;
    void FocusHexBox(tessary::RecordArea area) override;
    void SetAreaCaption(tessary::RecordArea area, std::string_view caption) override;
    void SetKindEnabled(tessary::ObjectKind kind, bool enabled) override;
    void SetKindChecked(tessary::ObjectKind kind, bool checked) override;
    [[nodiscard]] int IndexValue() const override;
    void SetIndexValue(int value) override;
    void SetIndexMaximum(int maximum) override { indexMaximum_ = maximum; }
    void SetIndexEnabled(bool enabled) override { indexEnabled_ = enabled; }
    [[nodiscard]] bool IndexChangedFromKeyboard() const override { return keyboardInput_; }
    void SetSelectionInfoRow(int row, std::string_view text) override;
    void SetHeaderRow(int row, std::string_view text) override;
    [[nodiscard]] std::string StatusText() const override { return statusText_; }
    void SetStatusText(std::string_view text) override { statusText_ = text; }
    void EnableReload() override { reloadEnabled_ = true; }
    [[nodiscard]] std::optional<std::string> AskForMapFile() override;
    void SetDialogFileName(std::string_view fileName) override { dialogFileName_ = fileName; }
    void ReplaceLog(std::string_view text) override;
    void AddLogLine(std::string_view line) override { log_.emplace_back(line); }
    void SetGaugeMaximum(int /*maximum*/) override {}
    void SetGaugeProgress(int progress) override { gaugeProgress_ = progress; }
    void SetKindBar(tessary::ObjectKind kind, int percent) override;
    void RepaintWindow() override {}
    void Beep() override { ++beeps_; }

  private:
    static std::size_t Slot(tessary::RecordArea area) {
        return area == tessary::RecordArea::Base ? 0 : 1;
    }
    FakeHexBox& BoxAt(tessary::RecordArea area) { return boxes_.at(Slot(area)); }
    void Note(const std::string& event);
    void ReplaceContent(tessary::RecordArea area, FakeHexBox content);
    void SetIndexText(const std::string& text);

    int number_;
    std::vector<std::string>& journal_;
    tessary::PanelController* controller_ = nullptr;
    std::array<FakeHexBox, 2> boxes_;
    std::optional<tessary::RecordArea> focus_;
    std::array<std::string, 2> captions_{"Base", "Extra"};
    std::array<bool, tessary::kKindCount> kindEnabled_{};
    std::array<bool, tessary::kKindCount> kindChecked_{};
    std::string indexText_ = "0";
    int indexMaximum_ = 0;
    bool indexEnabled_ = false;
    bool keyboardInput_ = false;
    std::array<std::string, tessary::kSelectionInfoRows> selectionInfo_;
    std::array<std::string, tessary::kHeaderRowNames.size()> headerRows_;
    std::string statusText_;
    bool reloadEnabled_ = false;
    bool failNextRefill_ = false;
    std::optional<std::string> dialogAnswer_;
    std::string dialogFileName_;
    int dialogsShown_ = 0;
    int beeps_ = 0;
    std::vector<std::string> log_;
    int gaugeProgress_ = 0;
    std::array<int, tessary::kKindCount> bars_{};
    std::array<int, tessary::kKindCount> barPeaks_{};
};

}  // namespace testview
