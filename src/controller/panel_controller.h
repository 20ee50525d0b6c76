#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "controller/inspector_state.h"
#include "controller/next_difference.h"
#include "fields/map_fields.h"
#include "fields/value_names.h"
#include "inspect/cell_fields.h"
#include "inspect/selection_info.h"
#include "mapfile/map_decoder.h"

namespace tessary {

class PanelViewPort;

// The behaviour of one of the window's two panels: loading and reloading its map, choosing the
// kind and the record it shows, showing that record (compared with the other panel's when both
// show the same kind) and inspecting the bytes selected in it. It reaches its controls only
// through a PanelViewPort, so every toolkit's window shares it.
//
// Everything runs synchronously on the window's thread, and the controls' events re-enter the
// controller from inside its own calls: writing the index spin edit runs OnIndexChanged, moving
// a hex box's selection runs OnSelectionChanged. The shared updating flag keeps the inspector
// deaf to the selection moves the program makes itself.
class PanelController {
  public:
    enum class Side : std::uint8_t { Left, Right };
    // What a panel tells those who follow it: a map was read into it, the record it shows (or
    // its kind) may have changed, or the bytes selected in one of its hex boxes moved.
    enum class Event : std::uint8_t { MapLoaded, RecordShown, SelectionMoved };
    using Listener = std::function<void(Event)>;

    // updating: the flag both panels' inspectors heed.
    PanelController(Side side, PanelViewPort& view, PanelStore& store, SelectionMemoryEntry& memory,
                    bool& updating);

    // The panel whose record this one's is compared with.
    void SetOther(PanelController& other) { other_ = &other; }

    // LOAD: asks for a map file and reads it into the panel.
    void Load();
    // What LOAD does once fileName (UTF-8) is chosen, as when a file is dropped onto the panel.
    void LoadFile(const std::string& fileName);
    // RELOAD: reads the panel's file again, without asking, and shows the record again.
    void Reload();
    // Reads the map file fileName (UTF-8) into the panel's store, reporting to the top strip
    // and the panel's header list, and shows the chosen kind's record from it; a refused file
    // leaves the panel as it was. False when the file was refused.
    bool LoadMap(const std::string& fileName);

    // A kind button was clicked.
    void ChooseKind(ObjectKind kind);
    // Shows the current record in the two hex boxes; when both panels show a record of the same
    // kind, both panels' boxes are refilled with their differing bytes red.
    void ShowRecord();
    // The index spin edit's text changed.
    void OnIndexChanged();
    // The selection of the hex box showing area moved, or the box was entered.
    void OnSelectionChanged(RecordArea area);
    // Steps both panels, when they show the same kind, to the nearest index in direction from
    // this panel's whose records differ; nothing happens when none is left that way.
    void StepToDifference(SearchDirection direction);

    // Shows record index of kind as the user would ask for it: the kind chosen as a click on
    // its button chooses it, then the index written into the spin edit, so that the selection
    // memory and the comparison work as they always do; the focus stays where it is. Nothing
    // happens for a record the panel does not hold.
    void ShowRecordOf(ObjectKind kind, std::int32_t index);
    // Shows record own of kind here and record other in the other panel, each as ShowRecordOf
    // does, and then both panels' boxes compare the two records now shown.
    void ShowPair(ObjectKind kind, std::int32_t own, std::int32_t other);
    // After both panels stepped: the first step compared its record with the other panel's
    // record of that moment, and where the two now shown do not both have an extra record the
    // second step redraws only its own extra box. Both extra boxes are drawn again, plain.
    void MendComparison();
    // The system's beep: a step found nothing further that way.
    void Beep();
    // Selects count whole bytes from first in the box showing area, as the mouse selects them
    // there: the selection list shows them and the selection memory keeps them. The focus
    // stays where it is.
    void SelectBytes(RecordArea area, std::int32_t first, std::int32_t count);

    // A listener is told of every event until it is removed by the number it was given; it may
    // act on the panels but must not add or remove listeners while it is told.
    int AddListener(Listener listener);
    void RemoveListener(int number);

    // The tooltip of the cell of byte byteOffset in the box showing area: the fields the byte
    // holds and their values here and, when the panels compare, in the other panel's record.
    [[nodiscard]] std::string CellToolTip(RecordArea area, int byteOffset) const;

    [[nodiscard]] const PanelStore& Store() const { return store_; }
    // The record the panel shows, or none.
    [[nodiscard]] const RecordSlot* CurrentRecord() const;
    // The map the panel loaded last, or none before a map was read.
    [[nodiscard]] const Map* Decoded() const { return hasMap_ ? &store_.Loaded : nullptr; }
    // What the values of the map loaded last mean; the panel must hold a map.
    [[nodiscard]] const fields::ValueNames& Names() const;
    // The box inspected last and its selection.
    [[nodiscard]] const SelectionMemoryEntry& Selection() const { return memory_; }

  private:
    void Tell(Event event) const;
    // The other panel's record when both panels show a record of the same kind, or none.
    [[nodiscard]] const RecordSlot* ComparedRecord() const;
    // What the values of the record the panel shows mean, for a tooltip; none without one.
    [[nodiscard]] ValueNamer ShownRecordNamer() const;
    void ResetProgress();
    void EnableKindsWithRecords();
    void ShowLoadedRecord(ObjectKind shownBefore);
    void ForgetShownRecord();
    // Shows record index as the index change does, with the focus left where it is.
    void StepTo(std::int32_t index);
    void ShowPlainExtra(const RecordSlot& record);
    // ShowPlainExtra with the selection made last put back, as the inspector expects it.
    void ShowPlainExtraAgain();
    // Snaps the selection of the box showing area to whole cells and shows what it selects of
    // the current record; false when the panel shows no record.
    bool Inspect(RecordArea area);
    void ShowSelectionInfo(std::span<const std::uint8_t> area, CellSelection cells);
    void ClearSelectionInfo();

    Side side_;
    PanelViewPort& view_;
    PanelStore& store_;
    SelectionMemoryEntry& memory_;
    bool& updating_;
    PanelController* other_ = nullptr;
    bool hasMap_ = false;
    std::vector<std::pair<int, Listener>> listeners_;
    int lastListener_ = 0;
    // Set while the program steps to another record on the user's behalf from wherever the
    // user pressed a key: the index change then leaves the focus there.
    bool keepFocus_ = false;
    // Set while a load writes the spin edit: the index change would move the focus and
    // remember a new selection, and a load is no step through the records.
    bool quietIndex_ = false;
    // The loaded map read by field, for the names of its values: made when first asked for
    // after a load, since only tooltips and the fields window want them.
    mutable std::optional<fields::MapFields> mapFields_;
    mutable std::optional<fields::ValueNames> names_;
};

}  // namespace tessary
