#pragma once

#include <QWidget>

#include <string_view>
#include <vector>

#include "controller/fields_window_port.h"

class QLineEdit;
class QTableView;

namespace tessary {

class FieldRowModel;
class FieldsWindowController;
class StatusLine;

// The main window's fields window: every field of the kind the leading panel shows, with both
// panels' values, a filter box, a find box and a status line. It shows what its
// FieldsWindowController decides and forwards the user's clicks, typing and Enter.
class FieldsWindow : public QWidget, private FieldsWindowPort {
    Q_OBJECT

  public:
    // The controller must outlive the window.
    explicit FieldsWindow(FieldsWindowController& controller, QWidget* parent = nullptr);
    ~FieldsWindow() override;

    [[nodiscard]] QTableView* table() const { return table_; }
    [[nodiscard]] QLineEdit* filter() const { return filter_; }
    [[nodiscard]] QLineEdit* find() const { return find_; }
    [[nodiscard]] StatusLine* status() const { return status_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ShowRows(const std::vector<FieldRow>& rows) override;
    void MarkRows(const std::vector<bool>& marked) override;
    void SetTitle(std::string_view title) override;
    void SetStatusText(std::string_view text) override;

    FieldsWindowController& controller_;
    FieldRowModel* model_ = nullptr;
    QTableView* table_ = nullptr;
    QLineEdit* filter_ = nullptr;
    QLineEdit* find_ = nullptr;
    StatusLine* status_ = nullptr;
    // The columns are fitted to the first rows shown, not to every step's.
    bool fitted_ = false;
};

}  // namespace tessary
