// INTERIM: replaced by the panel controller (src/controller) once it lands; see the header.
#include "win32/interim_panel_behaviour.h"

#include <algorithm>
#include <charconv>

#include "inspect/current_record.h"
#include "inspect/hex_text.h"
#include "inspect/progress_percent.h"
#include "inspect/selection_info.h"
#include "inspect/updating_scope.h"
#include "mapfile/header_values.h"
#include "mapfile/map_load.h"
#include "store/record_compare.h"
#include "store/record_view.h"

namespace tessary::win32 {

namespace {

// The first size bytes of a record's area. The size must lie between 0 and the area's length; a
// negative one would become a huge count.
std::span<const std::uint8_t> Bytes(const auto& area, std::int32_t size) {
    return std::span<const std::uint8_t>(area).first(static_cast<std::size_t>(size));
}

// Shows a load as it runs in the view's top strip and header list.
class LoadDisplay : public MapObserver {
  public:
    explicit LoadDisplay(PanelView& view) : view_(view) {}

    void ReplaceLog(std::string_view text) override { view_.ReplaceLog(text); }
    void AddLogLine(std::string_view line) override { view_.AddLogLine(line); }
    void DecodeStarting(std::int32_t fileSize) override { view_.SetGaugeMaximum(fileSize - 1); }
    void ByteConsumed(std::int32_t offset) override { view_.SetGaugeProgress(offset + 1); }
    void CountsRead(const MapHeader& header) override {
        view_.SetHeaderRow(kMapRevisionsRow, NumberText(header.MapRevisions));
        for (ObjectKind kind : kAllKinds) {
            view_.SetHeaderRow(CountRow(kind), NumberText(header.Count(kind)));
        }
        view_.RepaintWindow();
    }
    void ExtraLengthsRead(const MapHeader& header) override {
        for (ObjectKind kind : kAllKinds) {
            view_.SetHeaderRow(ExtraLengthRow(kind), NumberText(header.ExtraLength(kind)));
        }
    }
    void RecordRead(ObjectKind kind, std::int32_t index, std::int32_t headerCount,
                    std::int32_t runningOffset) override {
        view_.SetGaugeProgress(runningOffset + 1);
        view_.SetBarPercent(kind, RecordPercent(index, headerCount));
    }

  private:
    PanelView& view_;
};

}  // namespace

void InterimPanelBehaviour::OnLoad() {
    // No file name, no load: the panel stays as it is.
    if (const std::optional<std::string> fileName = askForFile_()) {
        LoadFile(*fileName);
    }
}

// The status text is also where the file name is kept: OnReload reads it back from there, so any
// other text written to it would be taken for a file name.
void InterimPanelBehaviour::LoadFile(const std::string& fileName) {
    LoadMap(fileName);
    view_.SetStatusText(fileName);
    view_.SetReloadEnabled(true);
}

// A successful LoadMap shows the selected kind's record itself; after a refused one the record is
// shown here from what the store holds.
void InterimPanelBehaviour::OnReload() {
    if (!LoadMap(view_.StatusText())) {
        ShowRecord();
    }
}

bool InterimPanelBehaviour::LoadMap(const std::string& fileName) {
    view_.ResetProgress();
    LoadDisplay display(view_);
    const LoadOutcome outcome = LoadMapFile(fileName, FileSharing::Exclusive, store_, display);
    view_.ResetProgress();
    if (outcome.Refused()) {
        return false;
    }
    // Comes before the test of SelectedKind, which it resets to NoKind if the new map has no
    // records of that kind.
    EnableKindsWithRecords();
    if (store_.SelectedKind != NoKind) {
        // While updating_ is set, OnSelectionChanged returns at once, so refilling the boxes does
        // not overwrite the remembered selection.
        const UpdatingScope updating(updating_);
        const KindTable& table = store_.Table(store_.SelectedKind);
        view_.SetSpinMaximum(table.Count - 1);
        SetSpinValue(table.CurrentIndex, false);
        // With a single record, index 0 is the only choice and the spin edit is disabled.
        view_.SetSpinEnabled(table.Count - 1 != 0);
        ShowRecord();
    }
    return true;
}

// Fits each kind's button and current index to the record counts. An empty kind gets index -1;
// otherwise an index that still exists is kept and one that does not becomes 0. With 5 records, 3
// stays 3, while 7 and -1 become 0.
void InterimPanelBehaviour::EnableKindsWithRecords() {
    for (ObjectKind kind : kAllKinds) {
        KindTable& table = store_.Table(kind);
        view_.SetKindEnabled(kind, table.Count != 0);
        if (table.Count == 0) {
            view_.SetKindChecked(kind, false);
            table.CurrentIndex = -1;
            if (store_.SelectedKind == kind) {
                // Cleared before the spin edit is written, so that OnIndexChanged, should the
                // write set it off, finds no kind and returns.
                store_.SelectedKind = NoKind;
                SetSpinValue(-1);
                view_.SetSpinEnabled(false);
                view_.ShowPlainText(RecordArea::Base, {});
                view_.ShowPlainText(RecordArea::Extra, {});
            }
        } else if (table.CurrentIndex > table.Count - 1 || table.CurrentIndex == -1) {
            table.CurrentIndex = 0;
        }
    }
}

// The spin edit keeps its value between 0 and its maximum, unless the maximum is 0.
void InterimPanelBehaviour::SetSpinValue(int value, bool raise) {
    const int maximum = view_.SpinMaximum();
    // With maximum 4, 9 is shown as 4 and -1 as 0; with maximum 0 the value passes unchanged. The
    // inner max keeps the upper bound from falling below 0 for an empty table, whose maximum is
    // -1, since clamp needs ordered bounds.
    const int shown = maximum != 0 ? std::clamp(value, 0, std::max(maximum, 0)) : value;
    view_.SetSpinText(NumberText(shown), raise);
}

void InterimPanelBehaviour::OnKindClicked(ObjectKind kind) {
    store_.SelectedKind = kind;
    const KindTable& table = store_.Table(kind);
    view_.SetAreaCaption(RecordArea::Base, SizeLabel("Base", table.BaseSize));
    view_.SetAreaCaption(RecordArea::Extra, SizeLabel("Extra", table.ExtraSize));
    // The maximum goes first because SetSpinValue clamps to it: index 10 written under an old
    // maximum of 4 would show as 4.
    view_.SetSpinMaximum(table.Count - 1);
    SetSpinValue(table.CurrentIndex);
    view_.SetSpinEnabled(table.Count - 1 != 0);
    ShowRecord();
}

// Takes the typed or stepped index into the table, shows that record and puts the last selection
// back, so the same bytes stay selected from record to record.
void InterimPanelBehaviour::OnIndexChanged() {
    if (store_.SelectedKind == NoKind) {
        return;
    }
    {
        const UpdatingScope updating(updating_);
        KindTable& table = store_.Table(store_.SelectedKind);
        const std::string text = view_.SpinText();
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text has to be a number: an empty text or "12a" leaves the index alone. Of 5
        // records, "9" gives index 4. An empty table is kept out because clamp would get the
        // bounds 0 and -1.
        if (error == std::errc() && end == text.data() + text.size() && table.Count > 0) {
            table.CurrentIndex = std::clamp(value, 0, table.Count - 1);
        }
        ShowRecord();
        if (!memory_.LastHexBox) {
            return;
        }
        // After a keyboard change the focus stays where it is, so that typing can go on.
        if (!view_.SpinChangeFromKeyboard()) {
            view_.FocusHexBox(*memory_.LastHexBox);
        }
        view_.SetSelection(*memory_.LastHexBox, {memory_.SelStart, memory_.SelLength});
    }
    // Outside the block on purpose: with updating_ still set, this call would return without
    // describing the new record's bytes.
    OnSelectionChanged(*memory_.LastHexBox);
}

// The other panel's current record, or null if that panel has a different kind selected, as
// records of two kinds are not compared.
const RecordSlot* InterimPanelBehaviour::ComparedRecord() const {
    return other_->store_.SelectedKind == store_.SelectedKind ? CurrentRecord(other_->store_)
                                                              : nullptr;
}

// Without a record of its own the panel empties both boxes; without one to compare it shows plain
// text. With both, it fills the boxes of both panels, since a new record on one side changes which
// bytes differ on the other.
void InterimPanelBehaviour::ShowRecord() {
    const RecordSlot* own = CurrentRecord(store_);
    if (own == nullptr) {
        view_.ShowPlainText(RecordArea::Base, {});
        view_.ShowPlainText(RecordArea::Extra, {});
        return;
    }
    const KindTable& table = store_.Table(store_.SelectedKind);
    if (ComparedRecord() == nullptr) {
        view_.ShowPlainText(RecordArea::Base, PlainHexText(Bytes(own->Base, table.BaseSize)));
        ShowPlainExtra(*own);
        return;
    }
    // The left panel's boxes are filled first, as in the Qt window.
    const bool isLeft = view_.Number() == 1;
    InterimPanelBehaviour& left = isLeft ? *this : *other_;
    InterimPanelBehaviour& right = isLeft ? *other_ : *this;
    // Neither pointer is null here: own and ComparedRecord were both tested above. The kinds are
    // equal too, so this panel's table sizes hold for both records.
    const RecordSlot& leftRecord = *CurrentRecord(left.store_);
    const RecordSlot& rightRecord = *CurrentRecord(right.store_);
    const RecordDifference difference =
        CompareRecords(leftRecord, rightRecord, table.BaseSize, table.ExtraSize);
    for (const auto* side : {&left, &right}) {
        const RecordSlot& record = side == &left ? leftRecord : rightRecord;
        side->view_.ShowDocument(
            RecordArea::Base,
            ComparisonDocument(Bytes(record.Base, table.BaseSize), difference.Base));
    }
    // The Extra areas are compared only if both records have one; otherwise this panel's is shown
    // plain.
    if (difference.FirstHasExtra && difference.SecondHasExtra) {
        for (const auto* side : {&left, &right}) {
            const RecordSlot& record = side == &left ? leftRecord : rightRecord;
            side->view_.ShowDocument(
                RecordArea::Extra,
                ComparisonDocument(Bytes(record.Extra, table.ExtraSize), difference.Extra));
        }
    } else {
        ShowPlainExtra(*own);
    }
}

void InterimPanelBehaviour::ShowPlainExtra(const RecordSlot& record) {
    const KindTable& table = store_.Table(store_.SelectedKind);
    const std::int16_t extraIndex = ExtraIndexOf(record, table.BaseSize);
    // A negative index means the record has no Extra part; the box then shows the number itself,
    // such as -1, instead of bytes.
    view_.ShowPlainText(RecordArea::Extra,
                        extraIndex < 0 ? NumberText(extraIndex)
                                       : PlainHexText(Bytes(record.Extra, table.ExtraSize)));
}

void InterimPanelBehaviour::OnSelectionChanged(RecordArea area) {
    if (updating_) {
        return;
    }
    // Inspect may move the selection, and the change this raises must not start another round.
    const UpdatingScope updating(updating_);
    if (Inspect(area)) {
        // Read again after Inspect, so that the snapped selection is remembered. Without a record
        // the earlier memory stays.
        const TextSelection selection = view_.Selection(area);
        memory_ = {area, selection.start, selection.length};
    }
}

// Widens or moves the selection to whole cells, then describes the bytes under it in the info
// rows. Returns false, with the rows emptied, when there is no current record.
bool InterimPanelBehaviour::Inspect(RecordArea area) {
    const TextSelection selection = view_.Selection(area);
    const CellSelection cells = SnapToCells(selection.start, selection.length);
    const TextSelection snapped{cells.SnappedStart(), cells.SnappedLength()};
    // Writing only a changed selection spares the box a needless update.
    if (selection != snapped) {
        view_.SetSelection(area, snapped);
    }
    const RecordSlot* record = CurrentRecord(store_);
    if (record == nullptr) {
        ClearSelectionInfo();
        return false;
    }
    const auto rows =
        DescribeSelection(area == RecordArea::Base ? std::span<const std::uint8_t>(record->Base)
                                                   : std::span<const std::uint8_t>(record->Extra),
                          cells);
    for (int row = 0; row < kSelectionInfoRows; ++row) {
        view_.SetSelectionInfoRow(row, rows.at(static_cast<std::size_t>(row)));
    }
    return true;
}

void InterimPanelBehaviour::ClearSelectionInfo() {
    for (int row = 0; row < kSelectionInfoRows; ++row) {
        view_.SetSelectionInfoRow(row, {});
    }
}

}  // namespace tessary::win32
