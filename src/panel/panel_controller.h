#pragma once

#include <QString>

#include <cstdint>
#include <span>

#include "inspect/selection_info.h"
#include "store/inspector_state.h"
#include "store/next_difference.h"

namespace tessary {

class OpenDialog;
class PanelView;
struct ProgressStrip;

// The behaviour of one of the window's two panels: loading and reloading its map, choosing the
// kind and the record it shows, showing that record (compared with the other panel's when both
// show the same kind) and inspecting the bytes selected in it.
//
// Everything runs synchronously on the window's thread, and the controls' events re-enter the
// controller from inside its own calls: writing the index spin edit runs onIndexChanged, moving
// a hex box's selection runs onSelectionChanged. The shared updating flag keeps the inspector
// deaf to the selection moves the program makes itself.
class PanelController {
  public:
    // The shared parts: the flag both panels' inspectors heed, the top strip a load reports to
    // and the open dialog both LOAD buttons use.
    struct Shared {
        bool& updating;
        const ProgressStrip& progress;
        OpenDialog& openDialog;
    };

    PanelController(PanelView& view, PanelStore& store, SelectionMemoryEntry& memory,
                    Shared shared);

    // The panel whose record this one's is compared with.
    void setOther(PanelController& other) { other_ = &other; }

    // LOAD: asks for a map file and reads it into the panel.
    void load();
    // What LOAD does once fileName is chosen, as when a file is dropped onto the panel.
    void loadFile(const QString& fileName);
    // RELOAD: reads the panel's file again, without asking, and shows the record again.
    void reload();
    // Reads the map file fileName into the panel's store, reporting to the top strip and the
    // panel's header list, and shows the chosen kind's record from it; a refused file leaves
    // the panel as it was. False when the file was refused.
    bool loadMap(const QString& fileName);

    // A kind button was clicked.
    void chooseKind(ObjectKind kind);
    // Shows the current record in the two hex boxes; when both panels show a record of the same
    // kind, both panels' boxes are refilled with their differing bytes red.
    void showRecord();
    // The index spin edit's text changed.
    void onIndexChanged();
    // The selection of the hex box showing area moved, or the box was entered.
    void onSelectionChanged(RecordArea area);
    // Steps both panels, when they show the same kind, to the nearest index in direction from
    // this panel's whose records differ; nothing happens when none is left that way.
    void stepToDifference(SearchDirection direction);

    // The tooltip of the cell of byte byteOffset in the box showing area: the fields the byte
    // holds and their values here and, when the panels compare, in the other panel's record.
    [[nodiscard]] QString cellToolTip(RecordArea area, int byteOffset) const;

    [[nodiscard]] const PanelStore& store() const { return store_; }
    [[nodiscard]] const PanelView& view() const { return view_; }
    // The record the panel shows, or none.
    [[nodiscard]] const RecordSlot* currentRecord() const;

  private:
    [[nodiscard]] bool isLeft() const;
    // The other panel's record when both panels show a record of the same kind, or none.
    [[nodiscard]] const RecordSlot* comparedRecord() const;
    void enableKindsWithRecords();
    void showLoadedRecord(ObjectKind shownBefore);
    void forgetShownRecord();
    // Shows record index as the index change does, with the focus left where it is.
    void stepTo(std::int32_t index);
    void showPlainExtra(const RecordSlot& record);
    // Snaps the selection of the box showing area to whole cells and shows what it selects of
    // the current record; false when the panel shows no record.
    bool inspect(RecordArea area);
    void showSelectionInfo(std::span<const std::uint8_t> area, CellSelection cells);
    void clearSelectionInfo();

    PanelView& view_;
    PanelStore& store_;
    SelectionMemoryEntry& memory_;
    Shared shared_;
    PanelController* other_ = nullptr;
    // Set while the program steps to another record on the user's behalf from wherever the
    // user pressed a key: the index change then leaves the focus there.
    bool keepFocus_ = false;
};

}  // namespace tessary
