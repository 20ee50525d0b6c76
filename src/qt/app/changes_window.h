#pragma once

#include <QWidget>

#include <string>
#include <vector>

#include "controller/change_list_port.h"

class QListWidget;

namespace tessary {

class ChangeListController;
class StatusLine;

// The main window's change list: what changed from panel 1's map (A) to panel 2's (B), a line
// each, and a status line. It shows and forwards a click on a line; the behaviour is its
// ChangeListController's.
class ChangesWindow : public QWidget, private ChangeListPort {
    Q_OBJECT

  public:
    // The controller must outlive the window.
    explicit ChangesWindow(ChangeListController& controller, QWidget* parent = nullptr);
    ~ChangesWindow() override;

    [[nodiscard]] QListWidget* list() const { return list_; }
    [[nodiscard]] StatusLine* status() const { return status_; }

  private:
    void ShowLines(const std::vector<std::string>& lines) override;
    void SelectLine(int line) override;
    void SetStatusText(std::string_view text) override;

    ChangeListController& controller_;
    QListWidget* list_ = nullptr;
    StatusLine* status_ = nullptr;
};

}  // namespace tessary
