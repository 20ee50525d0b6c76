// A panel's kind and the record it shows.
#include "panel/panel_controller.h"

#include "fields/field_catalogue.h"
#include "inspect/cell_fields.h"
#include "inspect/current_record.h"
#include "inspect/hex_text.h"
#include "panel/panel_view.h"
#include "store/record_compare.h"
#include "store/record_view.h"
#include "widgets/caption_label.h"
#include "widgets/hex_box.h"
#include "widgets/spin_edit.h"

namespace tessary {

namespace {

std::span<const std::uint8_t> Bytes(const auto& area, std::int32_t size) {
    return std::span<const std::uint8_t>(area).first(static_cast<std::size_t>(size));
}

void LoadDocument(HexBox& box, const std::string& document) {
    box.loadRichText({reinterpret_cast<const std::uint8_t*>(document.data()), document.size()});
}

}  // namespace

PanelController::PanelController(PanelView& view, PanelStore& store, SelectionMemoryEntry& memory,
                                 Shared shared)
    : view_(view), store_(store), memory_(memory), shared_(shared) {}

const RecordSlot* PanelController::currentRecord() const {
    return CurrentRecord(store_);
}

bool PanelController::isLeft() const {
    return view_.number() == 1;
}

const RecordSlot* PanelController::comparedRecord() const {
    return other_->store_.SelectedKind == store_.SelectedKind ? other_->currentRecord() : nullptr;
}

void PanelController::chooseKind(ObjectKind kind) {
    store_.SelectedKind = kind;
    const KindTable& table = store_.Table(kind);
    view_.baseLabel->setCaption(QString::fromStdString(SizeLabel("Base", table.BaseSize)));
    view_.extraLabel->setCaption(QString::fromStdString(SizeLabel("Extra", table.ExtraSize)));

    SpinEdit& spin = *view_.indexSpinEdit;
    spin.setMaxValue(table.Count - 1);
    // When this changes the text, the index change runs now, with the new kind stored.
    spin.setValue(table.CurrentIndex);
    spin.setEnabled(spin.maxValue() != 0);
    showRecord();
}

void PanelController::showRecord() {
    if (store_.SelectedKind == NoKind) {
        return;
    }
    const RecordSlot* own = currentRecord();
    if (own == nullptr) {
        // A kind whose header count was negative has no record to show.
        view_.baseBox->setPlainContent(QString());
        view_.extraBox->setPlainContent(QString());
        return;
    }
    const KindTable& table = store_.Table(store_.SelectedKind);
    if (comparedRecord() == nullptr) {
        view_.baseBox->setPlainContent(
            QString::fromStdString(PlainHexText(Bytes(own->Base, table.BaseSize))));
        showPlainExtra(*own);
        return;
    }

    // The left panel's box is always refilled before the right one's: each refill raises the
    // box's selection event, and their order is part of what the user sees.
    const PanelController& left = isLeft() ? *this : *other_;
    const PanelController& right = isLeft() ? *other_ : *this;
    const RecordSlot& leftRecord = *left.currentRecord();
    const RecordSlot& rightRecord = *right.currentRecord();
    const RecordDifference difference =
        CompareRecords(leftRecord, rightRecord, table.BaseSize, table.ExtraSize);
    LoadDocument(*left.view_.baseBox,
                 ComparisonDocument(Bytes(leftRecord.Base, table.BaseSize), difference.Base));
    LoadDocument(*right.view_.baseBox,
                 ComparisonDocument(Bytes(rightRecord.Base, table.BaseSize), difference.Base));
    if (difference.FirstHasExtra && difference.SecondHasExtra) {
        LoadDocument(
            *left.view_.extraBox,
            ComparisonDocument(Bytes(leftRecord.Extra, table.ExtraSize), difference.Extra));
        LoadDocument(
            *right.view_.extraBox,
            ComparisonDocument(Bytes(rightRecord.Extra, table.ExtraSize), difference.Extra));
    } else {
        showPlainExtra(*own);
    }
}

// The extra bytes as plain cells, or the extra index alone when the record has no extra record.
void PanelController::showPlainExtra(const RecordSlot& record) {
    const KindTable& table = store_.Table(store_.SelectedKind);
    const std::int16_t extraIndex = ExtraIndexOf(record, table.BaseSize);
    view_.extraBox->setPlainContent(QString::fromStdString(
        extraIndex < 0 ? NumberText(extraIndex)
                       : PlainHexText(Bytes(record.Extra, table.ExtraSize))));
}

QString PanelController::cellToolTip(RecordArea area, int byteOffset) const {
    const RecordSlot* own = currentRecord();
    if (own == nullptr) {
        return {};
    }
    const ObjectKind kind = store_.SelectedKind;
    const KindTable& table = store_.Table(kind);
    const std::int32_t shown = area == RecordArea::Base ? table.BaseSize : table.ExtraSize;
    const bool extra = area == RecordArea::Extra;
    if (byteOffset >= shown || (extra && !HasExtraRecord(*own, table.BaseSize))) {
        return {};
    }
    // The area as the game lays it out: a wall's extra record has a 24th byte the box leaves out.
    const auto areaBytes = [kind, area](const RecordSlot& record) {
        const auto bytes = area == RecordArea::Base ? std::span<const std::uint8_t>(record.Base)
                                                    : std::span<const std::uint8_t>(record.Extra);
        return bytes.first(static_cast<std::size_t>(fields::AreaSize(kind, area)));
    };
    std::optional<std::span<const std::uint8_t>> otherBytes;
    const RecordSlot* other = comparedRecord();
    if (other != nullptr && (!extra || HasExtraRecord(*other, table.BaseSize))) {
        otherBytes = areaBytes(*other);
    }
    return QString::fromStdString(
        CellFieldsText(kind, area, byteOffset, areaBytes(*own), otherBytes));
}

}  // namespace tessary
