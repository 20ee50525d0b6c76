#pragma once

#include <windows.h>

#include <richedit.h>
#include <shellapi.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "inspect/text_selection.h"
#include "map/object_kind.h"
#include "map/record_area.h"
#include "win32/cell_tips.h"
#include "win32/control_hook.h"
#include "win32/control_names.h"
#include "win32/progress_strip.h"

namespace tessary::win32 {

// What a panel's controls report: a button clicked, the index typed, a hex box's selection
// moved or the box entered; and what a hovered cell's tooltip says.
class PanelEvents {
  public:
    virtual ~PanelEvents() = default;
    virtual void OnLoad() = 0;
    virtual void OnReload() = 0;
    virtual void OnKindClicked(ObjectKind kind) = 0;
    virtual void OnIndexChanged() = 0;
    virtual void OnSelectionChanged(RecordArea area) = 0;
    // One file (UTF-8) was dropped onto the panel.
    virtual void OnFileDropped(const std::string& fileName) = 0;
    // The tooltip of the cell of byte byteOffset in the box showing area; empty for none.
    [[nodiscard]] virtual std::string CellToolTip(RecordArea area, int byteOffset) const = 0;
};

// One of the window's two panels as native controls: RichEdit hex boxes, an edit with an
// up-down control, report-style list views, a status bar. The view only shows and reports;
// what a click or a key does is decided by whoever handles its events. It also writes the
// window's top strip, which both panels' loads share.
class PanelView {
  public:
    // number: 1 for the left panel, 2 for the right one. Names its controls in names.
    PanelView(int number, HWND window, const ProgressStrip& strip, ControlNames& names);
    PanelView(const PanelView&) = delete;
    PanelView& operator=(const PanelView&) = delete;
    ~PanelView() = default;

    void SetEvents(PanelEvents* events) { events_ = events; }
    // Told when the focus goes into one of the panel's hex boxes, lists or spin edit.
    void SetFocusListener(std::function<void()> focused) { focused_ = std::move(focused); }
    // Loads fileName (UTF-8) as a drop of that file does, an error shown in a message box.
    void Open(const std::string& fileName);
    [[nodiscard]] int Number() const { return number_; }
    [[nodiscard]] HWND Panel() const { return panel_; }

    // The hex boxes: an RTF document as the core writes it, or plain text.
    void ShowDocument(RecordArea area, std::string_view rtf);
    void ShowPlainText(RecordArea area, std::string_view text);
    [[nodiscard]] TextSelection HexSelection(RecordArea area) const;
    void SelectHex(RecordArea area, TextSelection selection);
    void FocusHexBox(RecordArea area);

    // The kind buttons.
    void SetKindEnabled(ObjectKind kind, bool enabled);
    void SetKindChecked(ObjectKind kind, bool checked);
    [[nodiscard]] bool KindChecked(ObjectKind kind) const;

    // The index spin edit. Writing its text raises OnIndexChanged when the text changes,
    // unless raise is false.
    [[nodiscard]] std::string IndexText() const;
    void SetIndexText(std::string_view text, bool raise = true);
    void SetIndexMaximum(int maximum);
    [[nodiscard]] int IndexMaximum() const { return spinMaximum_; }
    void SetIndexEnabled(bool enabled);
    // True while the text changes because of a key or the wheel in the spin edit itself.
    [[nodiscard]] bool IndexChangedFromKeyboard() const { return spinKeyDepth_ > 0; }

    // The captions above the hex boxes ("Base: 40 (0x28) bytes").
    void SetAreaCaption(RecordArea area, std::string_view caption);
    void SetSelectionInfoRow(int row, std::string_view text);
    void SetHeaderRow(int row, std::string_view text);
    void SetStatusText(std::string_view text);
    [[nodiscard]] std::string StatusText() const;
    void EnableReload();
    // LOAD and RELOAD as a key presses them: as a click, and nothing while the button is
    // disabled.
    void PressLoad() const;
    void PressReload() const;
    // The panel holds the input focus, in one of its controls.
    [[nodiscard]] bool HasFocus() const;

    // The window's top strip while a load runs.
    void ReplaceLog(std::string_view text);
    void AddLogLine(std::string_view line);
    void SetGaugeMaximum(int maximum);
    void SetGaugeProgress(int progress);
    void SetKindBar(ObjectKind kind, int percent);
    void ResetProgress();
    void RepaintWindow();

    // Puts the panel and its controls at their places for the panel's rectangle in designed
    // pixels, at the monitor's dpi; font is the form's font when it is new, else null.
    void Place(int x, int y, int width, int height, int dpi, HFONT font);

    // The panel window's messages from its controls.
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

  private:
    HWND Create(const wchar_t* windowClass, const std::wstring& name, const wchar_t* text,
                DWORD style, DWORD exStyle = 0);
    [[nodiscard]] HWND HexBox(RecordArea area) const {
        return area == RecordArea::Base ? baseBox_ : extraBox_;
    }
    void OnCommand(HWND control, WORD code);
    LRESULT OnNotify(const NMHDR& header);
    [[nodiscard]] bool StepByCell(const MSGFILTER& key);
    void OnDrop(HDROP drop);
    void FitLabel(HWND label);
    [[nodiscard]] bool ShowsAlready(RecordArea area, const std::string& content) const;
    void Remember(RecordArea area, std::string content);

    LRESULT OnSpinEditMessage(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);

    int number_;
    HWND window_;
    const ProgressStrip& strip_;
    ControlNames& names_;
    PanelEvents* events_ = nullptr;
    std::function<void()> focused_;
    int dpi_ = 96;

    HWND panel_ = nullptr;
    HWND baseLabel_ = nullptr;
    HWND extraLabel_ = nullptr;
    HWND kindGroup_ = nullptr;
    std::array<HWND, kKindCount> kindButtons_{};
    HWND loadButton_ = nullptr;
    HWND reloadButton_ = nullptr;
    HWND baseBox_ = nullptr;
    HWND extraBox_ = nullptr;
    HWND selectionInfoList_ = nullptr;
    HWND statusBar_ = nullptr;
    HWND spinEdit_ = nullptr;
    HWND spinArrows_ = nullptr;
    HWND headerList_ = nullptr;
    std::unique_ptr<CellTips> cellTips_;
    std::unique_ptr<ControlHook> spinHook_;
    // What each hex box was last given (Base, Extra), tagged as RTF or plain text; nothing
    // while the box shows something else, its font replaced.
    std::array<std::optional<std::string>, 2> boxContent_;
    // The value column of each selection-info row as last written.
    std::vector<std::string> selectionInfoRows_;

    int spinMaximum_ = 0;
    bool spinQuiet_ = false;
    int spinKeyDepth_ = 0;
};

}  // namespace tessary::win32
