// A panel's kind and the record it shows.
#include "controller/panel_controller.h"

#include "controller/current_record.h"
#include "controller/panel_view_port.h"
#include "controller/raised_flag.h"
#include "diff/byte_differences.h"
#include "fields/field_catalogue.h"
#include "inspect/cell_fields.h"
#include "inspect/hex_text.h"
#include "map/record_view.h"

namespace tessary {

namespace {

// size must be neither negative nor larger than the area: the cast would turn a negative size into
// a huge one, and first() requires the count to fit.
std::span<const std::uint8_t> Bytes(const auto& area, std::int32_t size) {
    return std::span<const std::uint8_t>(area).first(static_cast<std::size_t>(size));
}

// The view gets a span into document, which the callers pass as a temporary, so the bytes are good
// only until the call returns.
void ShowDocument(PanelViewPort& view, RecordArea area, const std::string& document) {
    view.ShowHexDocument(area,
                         {reinterpret_cast<const std::uint8_t*>(document.data()), document.size()});
}

}  // namespace

PanelController::PanelController(Side side, PanelViewPort& view, PanelStore& store,
                                 SelectionMemoryEntry& memory, bool& updating)
    : side_(side), view_(view), store_(store), memory_(memory), updating_(updating) {}

const RecordSlot* PanelController::CurrentRecord() const {
    return tessary::CurrentRecord(store_);
}

const RecordSlot* PanelController::ComparedRecord() const {
    // Reads other_ without a test, so SetOther must have been called before a panel shows a
    // record.
    return other_->store_.SelectedKind == store_.SelectedKind ? other_->CurrentRecord() : nullptr;
}

void PanelController::ChooseKind(ObjectKind kind) {
    store_.SelectedKind = kind;
    const KindTable& table = store_.Table(kind);
    view_.SetAreaCaption(RecordArea::Base, SizeLabel("Base", table.BaseSize));
    view_.SetAreaCaption(RecordArea::Extra, SizeLabel("Extra", table.ExtraSize));

    // The last index rather than the count: 12 records give 11, and a single record gives 0, which
    // disables the edit below.
    const int maximum = store_.Count(kind) - 1;
    view_.SetIndexMaximum(maximum);
    // When this changes the text, the index change runs now, with the new kind stored.
    view_.SetIndexValue(table.CurrentIndex);
    view_.SetIndexEnabled(maximum != 0);
    // Needed even though the index write may have shown the record already: when the new kind's
    // index equals the text in the edit, no index change runs and the boxes would keep the old
    // kind's bytes.
    ShowRecord();
}

void PanelController::ShowRecordOf(ObjectKind kind, std::int32_t index) {
    if (kind == NoKind || index < 0 || index >= store_.Count(kind)) {
        return;
    }
    {
        // Whoever asked keeps the focus: a map window's click, a key pressed there.
        const RaisedFlag keep(keepFocus_);
        if (store_.SelectedKind != kind) {
            // ChooseKind leaves the kind buttons alone, since a click normally sets them; here
            // they have to be set to match.
            for (const ObjectKind each : kAllKinds) {
                view_.SetKindChecked(each, each == kind);
            }
            ChooseKind(kind);
        }
    }
    StepTo(index);
}

int PanelController::AddListener(Listener listener) {
    // Numbers start at 1 and are not used again after a removal, so removing an old number, or the
    // 0 of an unset one, does nothing.
    listeners_.emplace_back(++lastListener_, std::move(listener));
    return lastListener_;
}

void PanelController::RemoveListener(int number) {
    std::erase_if(listeners_, [number](const auto& entry) { return entry.first == number; });
}

void PanelController::Tell(Event event) const {
    // The loop walks the live list, so a listener that added or removed one could invalidate the
    // iteration under it.
    for (const auto& [number, listener] : listeners_) {
        listener(event);
    }
}

void PanelController::ShowRecord() {
    // Sent before the boxes are filled, and also when there turns out to be nothing to show, so
    // that followers can drop a highlight. A listener may read the store here but must not expect
    // the boxes to match it yet.
    Tell(Event::RecordShown);
    if (store_.SelectedKind == NoKind) {
        return;
    }
    const RecordSlot* own = CurrentRecord();
    if (own == nullptr) {
        // A kind whose header count was negative has no record to show.
        view_.ShowHexText(RecordArea::Base, {});
        view_.ShowHexText(RecordArea::Extra, {});
        return;
    }
    const KindTable& table = store_.Table(store_.SelectedKind);
    if (ComparedRecord() == nullptr) {
        view_.ShowHexText(RecordArea::Base, PlainHexText(Bytes(own->Base, table.BaseSize)));
        ShowPlainExtra(*own);
        return;
    }

    // The left panel's box is always refilled before the right one's: each refill raises the
    // box's selection event, and their order is part of what the user sees.
    const bool isLeft = side_ == Side::Left;
    const PanelController& left = isLeft ? *this : *other_;
    const PanelController& right = isLeft ? *other_ : *this;
    // Neither pointer is null here: own was tested above, and ComparedRecord gave the other
    // panel's record. It also means that the kinds match, so this panel's table sizes are used for
    // both records.
    const RecordSlot& leftRecord = *left.CurrentRecord();
    const RecordSlot& rightRecord = *right.CurrentRecord();
    const ByteDifferences difference =
        DiffBytes(leftRecord, rightRecord, table.BaseSize, table.ExtraSize);
    ShowDocument(left.view_, RecordArea::Base,
                 ComparisonDocument(Bytes(leftRecord.Base, table.BaseSize), difference.Base));
    ShowDocument(right.view_, RecordArea::Base,
                 ComparisonDocument(Bytes(rightRecord.Base, table.BaseSize), difference.Base));
    // Extra bytes are compared only when both records have them. Otherwise this panel's extra box
    // is redrawn plain and the other panel's is left as it was.
    if (difference.FirstHasExtra && difference.SecondHasExtra) {
        ShowDocument(
            left.view_, RecordArea::Extra,
            ComparisonDocument(Bytes(leftRecord.Extra, table.ExtraSize), difference.Extra));
        ShowDocument(
            right.view_, RecordArea::Extra,
            ComparisonDocument(Bytes(rightRecord.Extra, table.ExtraSize), difference.Extra));
    } else {
        ShowPlainExtra(*own);
    }
}

// The extra bytes as plain cells, or the extra index alone when the record has no extra record.
void PanelController::ShowPlainExtra(const RecordSlot& record) {
    const KindTable& table = store_.Table(store_.SelectedKind);
    const std::int16_t extraIndex = ExtraIndexOf(record, table.BaseSize);
    // Zero is a valid extra index and shows the bytes; a negative one, such as -1, is written out
    // as a number.
    view_.ShowHexText(RecordArea::Extra, extraIndex < 0
                                             ? NumberText(extraIndex)
                                             : PlainHexText(Bytes(record.Extra, table.ExtraSize)));
}

const fields::ValueNames& PanelController::Names() const {
    // Only names_ is tested, so whatever replaces the loaded map must clear it, or this keeps
    // returning the object made for the map before.
    if (!names_) {
        names_.emplace(mapFields_.emplace(store_.Loaded));
    }
    return *names_;
}

void PanelController::Beep() {
    view_.Beep();
}

std::string PanelController::CellToolTip(RecordArea area, int byteOffset) const {
    const RecordSlot* own = CurrentRecord();
    if (own == nullptr) {
        return {};
    }
    const ObjectKind kind = store_.SelectedKind;
    const KindTable& table = store_.Table(kind);
    const std::int32_t shown = area == RecordArea::Base ? table.BaseSize : table.ExtraSize;
    const bool extra = area == RecordArea::Extra;
    // Offsets count from 0, so with 40 bytes shown 39 is accepted and 40 is not. An extra cell
    // also needs an extra record, because without one the box holds just the index number.
    if (byteOffset >= shown || (extra && !HasExtraRecord(*own, table.BaseSize))) {
        return {};
    }
    const auto areaBytes = [kind, area](const RecordSlot& record) {
        return AreaBytes(record, kind, area);
    };
    std::optional<std::span<const std::uint8_t>> otherBytes;
    const RecordSlot* other = ComparedRecord();
    // If only the other record lacks an extra record, its bytes stay unset and this panel's fields
    // are still described.
    if (other != nullptr && (!extra || HasExtraRecord(*other, table.BaseSize))) {
        otherBytes = areaBytes(*other);
    }
    return CellFieldsText(kind, area, byteOffset, areaBytes(*own), otherBytes, ShownRecordNamer(),
                          other_->ShownRecordNamer());
}

ValueNamer PanelController::ShownRecordNamer() const {
    const ObjectKind kind = store_.SelectedKind;
    if (!hasMap_ || CurrentRecord() == nullptr) {
        return {};
    }
    // Kind and index are copied into the namer, which goes on naming this record after the panel
    // steps elsewhere. It also holds this, so it must not be called once the panel is gone.
    const std::int32_t index = store_.Table(kind).CurrentIndex;
    return [this, kind, index](const fields::FieldInfo& field, std::int64_t value) {
        return Names().Name(kind, index, field, value);
    };
}

}  // namespace tessary
