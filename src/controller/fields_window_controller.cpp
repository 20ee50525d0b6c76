/*
 * Fills the fields window from both panels' current records and turns row clicks and searches into
 * moves of the leading panel. A moved selection in the leading panel renews only the marks; other
 * panel events, a new leading panel and a new filter go through ShowAll, which recomputes title,
 * rows and marks from the panels. ShownFields decides which fields get a row and in what order,
 * and Rows, Marks and ClickRow rely on that order, so a row number means the same field in all
 * three. The port is null while the window is closed; ShowAll and ShowMarks don't check it, so
 * their callers must.
 */
#include "controller/fields_window_controller.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <variant>

#include "controller/current_record.h"
#include "inspect/cell_fields.h"
#include "inspect/hex_text.h"
#include "inspect/selection_info.h"
#include "map/record_view.h"
#include "query/query_parser.h"

namespace tessary {

namespace {

bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
    const auto same = [](char a, char b) {
        // std::tolower takes an unsigned char's value or EOF; a plain char may be negative, hence
        // the casts.
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    };
    // With an empty part std::search returns text.begin(), which in an empty text equals end();
    // the second test makes an empty part match there too.
    return std::search(text.begin(), text.end(), part.begin(), part.end(), same) != text.end() ||
           part.empty();
}

// The first and the last byte field's bits touch.
std::pair<std::int32_t, std::int32_t> BytesOf(const fields::FieldInfo& field) {
    // The last byte is inclusive: a field at bit 4 that is 8 bits wide gives bytes 0 and (4 + 8 -
    // 1) / 8 = 1.
    return {field.bitOffset / 8, (field.bitOffset + field.bitWidth - 1) / 8};
}

std::string_view AreaName(RecordArea area) {
    return area == RecordArea::Base ? "base" : "extra";
}

}  // namespace

FieldsWindowController::FieldsWindowController(PanelController& panel1, PanelController& panel2)
    : panels_{&panel1, &panel2} {
    listeners_[0] =
        panel1.AddListener([this](PanelController::Event event) { OnPanelEvent(event, 1); });
    // A constructor that throws gets no destructor call, so the first listener must be removed
    // here; otherwise panel1 would keep a callback holding a dangling this.
    try {
        listeners_[1] =
            panel2.AddListener([this](PanelController::Event event) { OnPanelEvent(event, 2); });
    } catch (...) {
        panel1.RemoveListener(listeners_[0]);
        throw;
    }
}

FieldsWindowController::~FieldsWindowController() {
    // The callbacks capture this, so both must be gone before the object is; this is why the
    // panels have to outlive it.
    panels_[0]->RemoveListener(listeners_[0]);
    panels_[1]->RemoveListener(listeners_[1]);
}

PanelController& FieldsWindowController::Panel(int number) const {
    // Any number but 1 or 2 makes at() throw std::out_of_range; 0 turns into a huge index through
    // the cast.
    return *panels_.at(static_cast<std::size_t>(number - 1));
}

void FieldsWindowController::Attach(FieldsWindowPort* port) {
    port_ = port;
    if (port_ != nullptr) {
        ShowAll();
        port_->SetStatusText({});
    }
}

void FieldsWindowController::SetLeadingPanel(int number) {
    // Keeps leading_ at 1 or 2, which Panel relies on. The number is stored even while the window
    // is closed, so the next Attach shows the right panel.
    if (number != 1 && number != 2) {
        return;
    }
    if (number != leading_) {
        leading_ = number;
        if (port_ != nullptr) {
            ShowAll();
        }
    }
}

void FieldsWindowController::OnPanelEvent(PanelController::Event event, int number) {
    if (port_ == nullptr) {
        return;
    }
    if (event == PanelController::Event::SelectionMoved) {
        // The other panel's selection marks nothing here.
        if (number == leading_) {
            ShowMarks();
        }
        return;
    }
    // Events of either panel end here, since a row carries both panels' values even though only
    // the leading one picks the kind.
    ShowAll();
}

ObjectKind FieldsWindowController::ShownKind() const {
    // A chosen kind without a current record counts as no kind. Callers that get a kind back can
    // therefore rely on the leading panel having a record.
    return Leading().CurrentRecord() != nullptr ? Leading().Store().SelectedKind : NoKind;
}

std::vector<FieldsWindowController::ShownField> FieldsWindowController::ShownFields() const {
    std::vector<ShownField> shown;
    const ObjectKind kind = ShownKind();
    if (kind == NoKind) {
        return shown;
    }
    // Base fields come before extra ones, and fields the filter drops leave no gap in the row
    // numbers.
    for (const RecordArea area : {RecordArea::Base, RecordArea::Extra}) {
        for (const fields::FieldInfo& info : fields::Catalogue(kind, area)) {
            if (ContainsIgnoringCase(info.name, filter_) ||
                (!info.alias.empty() && ContainsIgnoringCase(info.alias, filter_))) {
                shown.push_back({area, &info});
            }
        }
    }
    return shown;
}

std::vector<FieldRow> FieldsWindowController::Rows() const {
    std::vector<FieldRow> rows;
    const ObjectKind kind = ShownKind();
    for (const ShownField& field : ShownFields()) {
        FieldRow row;
        row.Field = field.info->name;
        row.Bits = std::string(AreaName(field.area)) + " " + BitRangeText(*field.info);
        std::array<std::optional<std::int64_t>, 2> values;
        for (const int number : {1, 2}) {
            const PanelController& panel = Panel(number);
            const RecordSlot* record = panel.CurrentRecord();
            // A panel that shows another kind, or whose record has no extra part, leaves its value
            // unset and its text empty. The kind test also keeps a record from being read with
            // another kind's field layout.
            if (record == nullptr || panel.Store().SelectedKind != kind ||
                (field.area == RecordArea::Extra &&
                 !HasExtraRecord(*record, panel.Store().Table(kind).BaseSize))) {
                continue;
            }
            const std::int64_t value =
                fields::ReadField(*field.info, AreaBytes(*record, kind, field.area));
            values.at(static_cast<std::size_t>(number - 1)) = value;
            (number == 1 ? row.Value1 : row.Value2) = fields::NamedValueText(
                value, panel.Names().Name(kind, panel.Store().Table(kind).CurrentIndex, *field.info,
                                          value));
        }
        // Compares the numbers read, not the texts, because each text takes its name from its own
        // panel's Names(). A value missing on either side never counts as a difference.
        row.Differs = values[0] && values[1] && *values[0] != *values[1];
        if (field.info->rewrittenOnLoad) {
            row.Note = kRewrittenOnLoad;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string FieldsWindowController::Title() const {
    std::string title = "Fields: panel " + NumberText(leading_);
    if (const ObjectKind kind = ShownKind(); kind != NoKind) {
        title += ", " + std::string(KindName(kind)) + " " +
                 NumberText(Leading().Store().Table(kind).CurrentIndex);
    }
    return title;
}

std::vector<bool> FieldsWindowController::Marks() const {
    const std::vector<ShownField> shown = ShownFields();
    std::vector<bool> marks(shown.size(), false);
    const SelectionMemoryEntry& selection = Leading().Selection();
    // Until a hex box has been inspected there is no area to compare with, so every flag stays
    // false.
    if (!selection.LastHexBox) {
        return marks;
    }
    const CellSelection cells = SnapToCells(selection.SelStart, selection.SelLength);
    const std::int32_t end = cells.firstCell + cells.cellCount;
    for (std::size_t at = 0; at < shown.size(); ++at) {
        const auto [first, last] = BytesOf(*shown[at].info);
        // The cells are a half-open range and the field's bytes a closed one. With firstCell 2 and
        // cellCount 3, end is 5: a field in bytes 4 to 7 is marked (4 < 5, 7 >= 2), one in bytes 5
        // to 6 is not.
        marks[at] =
            shown[at].area == *selection.LastHexBox && first < end && last >= cells.firstCell;
    }
    return marks;
}

void FieldsWindowController::ShowAll() {
    port_->SetTitle(Title());
    port_->ShowRows(Rows());
    // Has to follow ShowRows, which leaves the new rows unmarked.
    ShowMarks();
}

void FieldsWindowController::ShowMarks() {
    port_->MarkRows(Marks());
}

void FieldsWindowController::SetStatus(const std::string& text) {
    if (port_ != nullptr) {
        port_->SetStatusText(text);
    }
}

void FieldsWindowController::SetFilter(std::string_view text) {
    filter_ = text;
    if (port_ != nullptr) {
        ShowAll();
    }
}

void FieldsWindowController::ClickRow(int row) {
    const std::vector<ShownField> shown = ShownFields();
    if (row < 0 || static_cast<std::size_t>(row) >= shown.size()) {
        return;
    }
    // A row exists only when ShownKind found a record, so the bounds check above also guarantees
    // that CurrentRecord() below is not null.
    const ShownField& field = shown[static_cast<std::size_t>(row)];
    PanelController& panel = Leading();
    const ObjectKind kind = panel.Store().SelectedKind;
    const KindTable& table = panel.Store().Table(kind);
    if (field.area == RecordArea::Extra &&
        !HasExtraRecord(*panel.CurrentRecord(), table.BaseSize)) {
        SetStatus(std::string(KindName(kind)) + " " + NumberText(table.CurrentIndex) +
                  " has no extra record");
        return;
    }
    // The box shows no more than the kind's size: a wall's extra box leaves out the 24th byte.
    const std::int32_t shownBytes =
        field.area == RecordArea::Base ? table.BaseSize : table.ExtraSize;
    const auto [first, last] = BytesOf(*field.info);
    // Cuts the field to what the box displays. With shownBytes 23, a field lying only in byte 23
    // gives end = min(24, 23) = 23, so first >= end and nothing can be selected; one in bytes 22
    // to 23 is cut to byte 22.
    const std::int32_t end = std::min(last + 1, shownBytes);
    if (first >= end) {
        SetStatus(std::string(field.info->name) + " is not shown in the box");
        return;
    }
    // Clears the message an earlier click or search may have left.
    SetStatus({});
    panel.SelectBytes(field.area, first, end - first);
}

void FieldsWindowController::Find(std::string_view expression, SearchDirection direction) {
    PanelController& panel = Leading();
    const ObjectKind kind = ShownKind();
    if (kind == NoKind) {
        SetStatus("Panel " + NumberText(leading_) + " shows no record to search from");
        return;
    }
    const query::ParsedQuery parsed = query::ParseQuery(expression, std::span(&kind, 1));
    // A query that doesn't parse ends here with the panel still on its record.
    if (const auto* error = std::get_if<query::QueryError>(&parsed)) {
        SetStatus("Column " + NumberText(error->column) + ": " + error->message);
        return;
    }
    const auto& query = std::get<query::RecordQuery>(parsed);
    const Map& map = *panel.Decoded();
    const std::int32_t from = panel.Store().Table(kind).CurrentIndex;
    const std::int32_t count = StoredRecordCount(map.Records(kind));
    const std::int32_t step = direction == SearchDirection::Forward ? 1 : -1;
    // Starts beside the current record, so repeating the same search moves on instead of finding
    // it again, and stops at the ends without wrapping. From record 12, Forward tests 13 up to
    // count - 1 and Backward tests 11 down to 0.
    for (std::int32_t index = from + step; index >= 0 && index < count; index += step) {
        if (query.Holds(map, kind, index)) {
            panel.ShowRecordOf(kind, index);
            SetStatus("Found " + std::string(KindName(kind)) + " " + NumberText(index));
            return;
        }
    }
    SetStatus("No " + std::string(KindName(kind)) +
              (direction == SearchDirection::Forward ? " after " : " before ") + NumberText(from) +
              " where it holds");
}

}  // namespace tessary
