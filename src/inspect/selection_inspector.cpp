// The byte selection inspector: a selection in a hex box snapped to whole bytes and decoded
// into the panel's selection-info list, and remembered for the next record.
#include "app/form1.h"
#include "app/panel_children.h"
#include "inspect/current_record.h"
#include "inspect/selection_info.h"
#include "inspect/updating_scope.h"
#include "widgets/hex_box.h"
#include "widgets/report_list.h"

namespace tessary {

void TForm1::RichEdit_SelectionChange(QWidget* Sender) {
    if (state_->Updating) {
        return;
    }
    // Moving the selection below can raise this event again; the flag makes such a nested call
    // return at once.
    const UpdatingScope updating(state_->Updating);
    auto* box = static_cast<HexBox*>(Sender);
    const CellSelection cells = SnapToCells(box->selStart(), box->selLength());
    box->setSelStart(cells.SnappedStart());
    box->setSelLength(cells.SnappedLength());

    const Panel* panel = PanelOf(box);
    const int n = panel->tag();
    const RecordSlot* record = CurrentRecord(state_->Store(n));
    // With no current record the selection stays snapped, but the list and the remembered
    // selection keep what they had.
    if (record == nullptr) {
        return;
    }
    // Whichever box of the panel is not the base one is taken to show the extra area.
    if (box == Child<HexBox>(panel, kBaseHexBox)) {
        ShowSelInfo(record->Base, cells.firstCell, cells.cellCount, box);
    } else {
        ShowSelInfo(record->Extra, cells.firstCell, cells.cellCount, box);
    }
    SelectionMemoryEntry& memory = state_->Memory(n);
    memory.LastHexBox = box;
    // Read back from the box after snapping, so the whole-cell selection is remembered, not the
    // one the user made.
    memory.SelStart = box->selStart();
    memory.SelLength = box->selLength();
}

void TForm1::ShowSelInfo(std::span<const std::uint8_t> area, std::int32_t firstCell,
                         std::int32_t cellCount, QWidget* Sender) {
    const auto rows = DescribeSelection(area, {firstCell, cellCount});
    auto* list = Child<ReportList>(PanelOf(Sender), kSelectionInfoList);
    // All eight rows are written, so empty texts clear what an earlier selection left.
    for (int row = 0; row < kSelectionInfoRows; ++row) {
        list->setRowText(row, QString::fromStdString(rows.at(static_cast<std::size_t>(row))));
    }
}

}  // namespace tessary
