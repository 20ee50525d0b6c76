// Stepping through records with the selection kept, to the next difference too, and the byte
// selection inspector.
#include <QScopedValueRollback>
#include <QTextCursor>
#include <algorithm>

#include "inspect/updating_scope.h"
#include "panel/panel_controller.h"
#include "panel/panel_view.h"
#include "widgets/hex_box.h"
#include "widgets/report_list.h"
#include "widgets/spin_edit.h"

namespace tessary {

void PanelController::onIndexChanged() {
    if (store_.SelectedKind == NoKind) {
        return;
    }
    {
        const UpdatingScope updating(shared_.updating);
        KindTable& table = store_.Table(store_.SelectedKind);
        // The text may hold any number while the user types; only records the panel holds are
        // shown. A kind without records keeps no index.
        if (table.Count > 0) {
            table.CurrentIndex = std::clamp(view_.indexSpinEdit->value(), 0, table.Count - 1);
        }
        showRecord();
        if (!memory_.LastHexBox) {
            return;
        }
        // The selection made last goes back where it was made, over the new record's bytes. The
        // box takes the input focus, unless the user is typing or stepping in the spin edit:
        // what they type next belongs there.
        HexBox& box = *view_.hexBox(*memory_.LastHexBox);
        if (!view_.indexSpinEdit->changeFromKeyboard() && !keepFocus_) {
            box.setFocus();
        }
        box.setSelection(memory_.SelStart, memory_.SelLength);
    }
    onSelectionChanged(*memory_.LastHexBox);
}

void PanelController::onSelectionChanged(RecordArea area) {
    if (shared_.updating) {
        return;
    }
    const UpdatingScope updating(shared_.updating);
    if (inspect(area)) {
        const HexBox& box = *view_.hexBox(area);
        memory_ = {area, box.selStart(), box.selLength()};
    }
}

bool PanelController::inspect(RecordArea area) {
    HexBox& box = *view_.hexBox(area);
    const CellSelection cells = SnapToCells(box.selStart(), box.selLength());
    // A selection already of whole cells, made forwards, stays as it is: selecting it again
    // would only scroll to it and repaint it once more.
    const QTextCursor selected = box.textCursor();
    if (selected.anchor() != cells.SnappedStart() ||
        selected.position() != cells.SnappedStart() + cells.SnappedLength()) {
        box.setSelection(cells.SnappedStart(), cells.SnappedLength());
    }

    const RecordSlot* record = currentRecord();
    if (record == nullptr) {
        return false;
    }
    showSelectionInfo(area == RecordArea::Base ? std::span<const std::uint8_t>(record->Base)
                                               : std::span<const std::uint8_t>(record->Extra),
                      cells);
    return true;
}

void PanelController::stepToDifference(SearchDirection direction) {
    const ObjectKind kind = store_.SelectedKind;
    if (kind == NoKind || other_->store_.SelectedKind != kind) {
        return;
    }
    const std::optional<std::int32_t> index = NextDifferingIndex(
        store_.Table(kind), other_->store_.Table(kind), store_.Table(kind).CurrentIndex, direction);
    if (!index) {
        return;
    }
    other_->stepTo(*index);
    stepTo(*index);
}

void PanelController::stepTo(std::int32_t index) {
    // The user keeps pressing the key where they are to reach the next difference.
    const QScopedValueRollback keep(keepFocus_, true);
    view_.indexSpinEdit->setValue(index);
    if (store_.Table(store_.SelectedKind).CurrentIndex != index) {
        // The spin edit already read index, so writing it raised no change.
        onIndexChanged();
    }
}

void PanelController::showSelectionInfo(std::span<const std::uint8_t> area, CellSelection cells) {
    const auto rows = DescribeSelection(area, cells);
    for (int row = 0; row < kSelectionInfoRows; ++row) {
        view_.selectionInfoList->setRowText(
            row, QString::fromStdString(rows.at(static_cast<std::size_t>(row))));
    }
}

void PanelController::clearSelectionInfo() {
    for (int row = 0; row < kSelectionInfoRows; ++row) {
        view_.selectionInfoList->setRowText(row, QString());
    }
}

}  // namespace tessary
