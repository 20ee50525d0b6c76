#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tessary {

// A line of the fields window: one field of the kind the leading panel shows, with its value in
// each panel that shows that kind (empty in a panel that does not, or whose record lacks the
// field's area).
struct FieldRow {
    std::string Field;     // the catalogue's name
    std::string Bits;      // area, then offset and width: "base 0-31", "extra bit 14"
    std::string Value1;    // panel 1's value with what it names: "201 (cultist with tommy gun)"
    std::string Value2;    // panel 2's
    bool Differs = false;  // both panels hold a value and they differ: drawn red
    std::string Note;      // "rewritten on load" for fields the game's loader overwrites

    friend bool operator==(const FieldRow&, const FieldRow&) = default;
};

// The table's column titles, in the order of FieldRow's texts.
inline constexpr std::array<std::string_view, 5> kFieldColumnTitles = {"Field", "Bits", "Panel 1",
                                                                       "Panel 2", "Note"};

// What the fields window's controller needs of the window that shows it, one toolkit at a
// time. The user's actions come back through FieldsWindowController (ClickRow, SetFilter, Find,
// SetLeadingPanel); what the controller shows raises nothing.
class FieldsWindowPort {
  public:
    virtual ~FieldsWindowPort() = default;

    // The table's rows, replacing those it held, none marked; a row that Differs is drawn in
    // pure red (255, 0, 0), as a differing hex cell is.
    virtual void ShowRows(const std::vector<FieldRow>& rows) = 0;
    // One flag per shown row: the row's bits hold a byte selected in the leading panel's box.
    // Marked rows are highlighted, as selected rows are, without moving the focus.
    virtual void MarkRows(const std::vector<bool>& marked) = 0;
    // The window's title, which starts with "Fields".
    virtual void SetTitle(std::string_view title) = 0;
    // The status line under the table.
    virtual void SetStatusText(std::string_view text) = 0;
};

}  // namespace tessary
