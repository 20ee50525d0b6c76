// Stepping through records with the selection kept, to the next difference too, and the byte
// selection inspector.
#include <algorithm>

#include "controller/panel_controller.h"
#include "controller/panel_view_port.h"
#include "controller/raised_flag.h"
#include "map/record_view.h"

namespace tessary {

void PanelController::OnIndexChanged() {
    if (store_.SelectedKind == NoKind || quietIndex_) {
        return;
    }
    {
        const RaisedFlag updating(updating_);
        KindTable& table = store_.Table(store_.SelectedKind);
        // The text may hold any number while the user types; only records the panel holds are
        // shown. A kind without records keeps no index.
        const std::int32_t count = store_.Count(store_.SelectedKind);
        if (count > 0) {
            table.CurrentIndex = std::clamp(view_.IndexValue(), 0, count - 1);
        }
        ShowRecord();
        if (!memory_.LastHexBox) {
            return;
        }
        // The selection made last goes back where it was made, over the new record's bytes. The
        // box takes the input focus, unless the user is typing or stepping in the spin edit:
        // what they type next belongs there.
        const RecordArea area = *memory_.LastHexBox;
        if (!view_.IndexChangedFromKeyboard() && !keepFocus_) {
            view_.FocusHexBox(area);
        }
        view_.SelectHex(area, memory_.SelStart, memory_.SelLength);
    }
    OnSelectionChanged(*memory_.LastHexBox);
}

void PanelController::OnSelectionChanged(RecordArea area) {
    if (updating_) {
        return;
    }
    {
        const RaisedFlag updating(updating_);
        if (!Inspect(area)) {
            return;
        }
        const TextSelection selection = view_.HexSelection(area);
        memory_ = {area, selection.Start(), selection.Length()};
    }
    Tell(Event::SelectionMoved);
}

void PanelController::SelectBytes(RecordArea area, std::int32_t first, std::int32_t count) {
    const CellSelection cells{first, count};
    // The box raises its selection event from inside, which inspects the bytes as a mouse
    // selection's does.
    view_.SelectHex(area, cells.SnappedStart(), cells.SnappedLength());
}

bool PanelController::Inspect(RecordArea area) {
    const TextSelection selection = view_.HexSelection(area);
    const CellSelection cells = SnapToCells(selection.Start(), selection.Length());
    // A selection already of whole cells, made forwards, stays as it is: selecting it again
    // would only scroll to it and repaint it once more.
    if (selection.Anchor != cells.SnappedStart() ||
        selection.Caret != cells.SnappedStart() + cells.SnappedLength()) {
        view_.SelectHex(area, cells.SnappedStart(), cells.SnappedLength());
    }

    const RecordSlot* record = CurrentRecord();
    if (record == nullptr) {
        return false;
    }
    ShowSelectionInfo(area == RecordArea::Base ? std::span<const std::uint8_t>(record->Base)
                                               : std::span<const std::uint8_t>(record->Extra),
                      cells);
    return true;
}

void PanelController::StepToDifference(SearchDirection direction) {
    const ObjectKind kind = store_.SelectedKind;
    if (kind == NoKind || other_->store_.SelectedKind != kind) {
        return;
    }
    const std::optional<std::int32_t> index =
        NextDifferingIndex(store_.Records(kind), other_->store_.Records(kind), kind,
                           store_.Table(kind).CurrentIndex, direction);
    if (!index) {
        return;
    }
    other_->StepTo(*index);
    StepTo(*index);
    MendComparison();
}

void PanelController::ShowPair(ObjectKind kind, std::int32_t own, std::int32_t other) {
    ShowRecordOf(kind, own);
    other_->ShowRecordOf(kind, other);
    MendComparison();
}

void PanelController::MendComparison() {
    const RecordSlot* own = CurrentRecord();
    const RecordSlot* compared = ComparedRecord();
    if (own == nullptr || compared == nullptr) {
        return;
    }
    const std::int32_t baseSize = store_.Table(store_.SelectedKind).BaseSize;
    if (HasExtraRecord(*own, baseSize) && HasExtraRecord(*compared, baseSize)) {
        // The later step drew both extra boxes compared.
        return;
    }
    ShowPlainExtraAgain();
    other_->ShowPlainExtraAgain();
}

void PanelController::ShowPlainExtraAgain() {
    const RaisedFlag updating(updating_);
    ShowPlainExtra(*CurrentRecord());
    if (memory_.LastHexBox == RecordArea::Extra) {
        view_.SelectHex(RecordArea::Extra, memory_.SelStart, memory_.SelLength);
    }
}

void PanelController::StepTo(std::int32_t index) {
    // The user keeps pressing the key where they are to reach the next difference.
    const RaisedFlag keep(keepFocus_);
    view_.SetIndexValue(index);
    if (store_.Table(store_.SelectedKind).CurrentIndex != index) {
        // The spin edit already read index, so writing it raised no change.
        OnIndexChanged();
    }
}

void PanelController::ShowSelectionInfo(std::span<const std::uint8_t> area, CellSelection cells) {
    const auto rows = DescribeSelection(area, cells);
    for (int row = 0; row < kSelectionInfoRows; ++row) {
        view_.SetSelectionInfoRow(row, rows.at(static_cast<std::size_t>(row)));
    }
}

void PanelController::ClearSelectionInfo() {
    for (int row = 0; row < kSelectionInfoRows; ++row) {
        view_.SetSelectionInfoRow(row, {});
    }
}

}  // namespace tessary
