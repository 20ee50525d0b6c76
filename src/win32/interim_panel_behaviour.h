#pragma once

#include <functional>
#include <optional>
#include <string>

#include "store/inspector_state.h"
#include "win32/panel_view.h"

namespace tessary::win32 {

// Asks the user for a map file to open; none when the dialog was cancelled. Tests put one in
// that answers at once.
using FileAsker = std::function<std::optional<std::string>()>;

// INTERIM: the panel behaviour the Win32 window needs until the toolkit-free panel controller
// (src/controller) lands and replaces this class. It drives the core directly: LOAD through the
// open dialog and the core's loader, the kind buttons, the index, the record shown in the hex
// boxes (red where it differs from the other panel's) and the selection rows. Keep it small:
// every behaviour here belongs to the controller, which the Qt window shares.
class InterimPanelBehaviour : public PanelEvents {
  public:
    InterimPanelBehaviour(PanelView& view, PanelStore& store, SelectionMemoryEntry& memory,
                          bool& updating, FileAsker& askForFile)
        : view_(view),
          store_(store),
          memory_(memory),
          updating_(updating),
          askForFile_(askForFile) {}

    void SetOther(InterimPanelBehaviour& other) { other_ = &other; }

    void OnLoad() override;
    void OnReload() override;
    void OnKindClicked(ObjectKind kind) override;
    void OnIndexChanged() override;
    void OnSelectionChanged(RecordArea area) override;

  private:
    void LoadFile(const std::string& fileName);
    bool LoadMap(const std::string& fileName);
    void EnableKindsWithRecords();
    void SetSpinValue(int value, bool raise = true);
    void ShowRecord();
    void ShowPlainExtra(const RecordSlot& record);
    bool Inspect(RecordArea area);
    void ClearSelectionInfo();
    [[nodiscard]] const RecordSlot* ComparedRecord() const;

    PanelView& view_;
    PanelStore& store_;
    SelectionMemoryEntry& memory_;
    bool& updating_;
    FileAsker& askForFile_;
    InterimPanelBehaviour* other_ = nullptr;
};

}  // namespace tessary::win32
