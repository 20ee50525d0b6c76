// The record hex view: a panel's current record in its Base and Extra hex boxes, compared byte
// by byte with the other panel's record when both show the same kind.
#include "app/form1.h"
#include "app/panel_children.h"
#include "inspect/current_record.h"
#include "inspect/hex_text.h"
#include "store/record_view.h"
#include "widgets/hex_box.h"

namespace tessary {

namespace {

// The view covers just the first size bytes and owns nothing, so area must hold at least that many
// and outlive it.
std::span<const std::uint8_t> Bytes(const auto& area, std::int32_t size) {
    return std::span<const std::uint8_t>(area).first(static_cast<std::size_t>(size));
}

void LoadDocument(HexBox* box, const std::string& document) {
    // The size is passed along because the document ends in a zero byte that belongs to it.
    box->loadRichText({reinterpret_cast<const std::uint8_t*>(document.data()), document.size()});
}

// A negative extra index means there is no extra record, so the box shows the index itself, such
// as -1, in place of bytes.
void ShowPlainExtra(HexBox* box, const RecordSlot& record, const KindTable& table) {
    const std::int16_t extraIndex = ExtraIndexOf(record, table.BaseSize);
    box->setPlainContent(QString::fromStdString(
        extraIndex < 0 ? NumberText(extraIndex)
                       : PlainHexText(Bytes(record.Extra, table.ExtraSize))));
}

}  // namespace

// Redraws the hex boxes for the panel Sender belongs to. When the other panel shows a different
// kind or has no record, only this panel's boxes are filled, in plain text. Otherwise both panels'
// Base boxes are loaded again, since a new record here changes which bytes differ there too.
void TForm1::ShowData(QWidget* Sender) {
    const Panel* panel = PanelOf(Sender);
    const int n = panel->tag();
    const PanelStore& own = state_->Store(n);
    if (own.SelectedKind == NoKind) {
        return;
    }
    const KindTable& table = own.Table(static_cast<ObjectKind>(own.SelectedKind));
    auto* ownBase = Child<HexBox>(panel, kBaseHexBox);
    auto* ownExtra = Child<HexBox>(panel, kExtraHexBox);
    const RecordSlot* ownRecord = CurrentRecord(own);
    if (ownRecord == nullptr) {
        // A kind whose header count was negative has no record to show.
        ownBase->setPlainContent(QString());
        ownExtra->setPlainContent(QString());
        return;
    }

    // The panels are numbered 1 and 2, so 3 - n is the other one.
    const PanelStore& other = state_->Store(3 - n);
    const bool comparing =
        other.SelectedKind == own.SelectedKind && CurrentRecord(other) != nullptr;
    if (!comparing) {
        ownBase->setPlainContent(
            QString::fromStdString(PlainHexText(Bytes(ownRecord->Base, table.BaseSize))));
        ShowPlainExtra(ownExtra, *ownRecord, table);
        return;
    }

    // Neither pointer can be null here: ownRecord was tested above, and comparing covers the other
    // panel's. Taking them by panel number lets the same lines serve whichever panel changed.
    const RecordSlot& record1 = *CurrentRecord(state_->Store(1));
    const RecordSlot& record2 = *CurrentRecord(state_->Store(2));
    const auto base1 = Bytes(record1.Base, table.BaseSize);
    const auto base2 = Bytes(record2.Base, table.BaseSize);
    LoadDocument(Child<HexBox>(Panel1, kBaseHexBox), ComparisonDocument(base1, base2));
    LoadDocument(Child<HexBox>(Panel2, kBaseHexBox), ComparisonDocument(base2, base1));

    // Extra bytes are compared only when both records have them, as a record may consist of its
    // base part alone.
    if (HasExtraRecord(record1, table.BaseSize) && HasExtraRecord(record2, table.BaseSize)) {
        const auto extra1 = Bytes(record1.Extra, table.ExtraSize);
        const auto extra2 = Bytes(record2.Extra, table.ExtraSize);
        LoadDocument(Child<HexBox>(Panel1, kExtraHexBox), ComparisonDocument(extra1, extra2));
        LoadDocument(Child<HexBox>(Panel2, kExtraHexBox), ComparisonDocument(extra2, extra1));
    } else {
        ShowPlainExtra(ownExtra, *ownRecord, table);
    }
}

}  // namespace tessary
