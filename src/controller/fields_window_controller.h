#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "controller/fields_window_port.h"
#include "controller/panel_controller.h"
#include "fields/field_catalogue.h"

namespace tessary {

// The fields window: every field of the kind the leading panel (the one that last had the
// focus) shows, with both panels' values as a designer reads them, red where they differ. It
// follows both panels on every load, kind and index change; a click on a row selects the
// field's bytes in the leading panel, a filter keeps the rows whose name holds its text, and a
// find steps the leading panel to the next record where a query holds.
class FieldsWindowController {
  public:
    // panel1 and panel2 must outlive this.
    FieldsWindowController(PanelController& panel1, PanelController& panel2);
    ~FieldsWindowController();
    FieldsWindowController(const FieldsWindowController&) = delete;
    FieldsWindowController& operator=(const FieldsWindowController&) = delete;

    // The window opened (it is shown the rows now) or closed (nullptr).
    void Attach(FieldsWindowPort* port);
    // The focus went into panel number (1 or 2): the rows follow that panel's kind.
    void SetLeadingPanel(int number);
    [[nodiscard]] int LeadingPanel() const { return leading_; }

    // A click on a shown row: the bytes its bits touch are selected in the leading panel's Base
    // or Extra box, as a mouse selection there selects them.
    void ClickRow(int row);
    // The filter box's text: only the rows whose field's name or alias holds it, in any case.
    void SetFilter(std::string_view text);
    // Enter (Forward) or Shift+Enter (Backward) in the find box: the leading panel steps to the
    // nearest record of its kind that way where expression holds, as a typed index would. The
    // status line says what was found, or why nothing moved.
    void Find(std::string_view expression, SearchDirection direction);

    // The rows the filter keeps, as the window shows them.
    [[nodiscard]] std::vector<FieldRow> Rows() const;
    // The window's title: "Fields: panel 1, sprite 12".
    [[nodiscard]] std::string Title() const;

  private:
    // A row's field as the catalogue holds it.
    struct ShownField {
        RecordArea area = RecordArea::Base;
        const fields::FieldInfo* info = nullptr;
    };

    void OnPanelEvent(PanelController::Event event, int number);
    [[nodiscard]] PanelController& Panel(int number) const;
    [[nodiscard]] PanelController& Leading() const { return Panel(leading_); }
    [[nodiscard]] ObjectKind ShownKind() const;
    [[nodiscard]] std::vector<ShownField> ShownFields() const;
    [[nodiscard]] std::vector<bool> Marks() const;
    void ShowAll();
    void ShowMarks();
    void SetStatus(const std::string& text);

    std::array<PanelController*, 2> panels_;
    std::array<int, 2> listeners_{};
    FieldsWindowPort* port_ = nullptr;
    int leading_ = 1;
    std::string filter_;
};

}  // namespace tessary
