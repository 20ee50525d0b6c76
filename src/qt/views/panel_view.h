#pragma once

#include <array>

#include "controller/window_commands.h"
#include "map/object_kind.h"
#include "map/record_area.h"
#include "qt/widgets/panel.h"

class QAction;
class QPushButton;
class QShortcut;

namespace tessary {

class CaptionLabel;
class HexBox;
class KindButton;
class KindGroup;
class ReportList;
class SpinEdit;
class StatusLine;

// The controls of one of the window's two panels, created in the panel's child order with
// their designed names ("Button1_LOAD", "RichEdit2_Extra", ...) and places. The view only shows;
// what the controls do is the panel's controller's business.
class PanelView : public Panel {
    Q_OBJECT

  public:
    static constexpr QSize kDesignedSize{designed::kPanelWidth, designed::kPanelHeight};

    // number: 1 for the left panel, 2 for the right one.
    PanelView(int number, QWidget* parent = nullptr);

    [[nodiscard]] int number() const { return tag(); }
    [[nodiscard]] KindButton* kindButton(ObjectKind kind) const;
    // The kind a kind button stands for.
    [[nodiscard]] static ObjectKind kindOf(const KindButton& button);
    [[nodiscard]] HexBox* hexBox(RecordArea area) const {
        return area == RecordArea::Base ? baseBox : extraBox;
    }

    // In the panel's child order.
    CaptionLabel* baseLabel = nullptr;
    CaptionLabel* extraLabel = nullptr;
    KindGroup* kindGroup = nullptr;
    QPushButton* loadButton = nullptr;
    QPushButton* reloadButton = nullptr;
    HexBox* baseBox = nullptr;
    HexBox* extraBox = nullptr;
    ReportList* selectionInfoList = nullptr;
    StatusLine* statusBar = nullptr;
    SpinEdit* indexSpinEdit = nullptr;
    ReportList* headerList = nullptr;

    // The key of a panel command (kKeyCommands), acting while the focus is anywhere in the
    // panel; none for a command of the map view.
    [[nodiscard]] QShortcut* commandKey(WindowCommand command) const {
        return commandKeys_.at(static_cast<std::size_t>(command));
    }
    // ShowMap in the context menu of the hex boxes and the header list.
    QAction* showMapAction = nullptr;
    // ShowChangeList in the same menus.
    QAction* showChangesAction = nullptr;
    // ShowFields in the same menus.
    QAction* showFieldsAction = nullptr;

  signals:
    // A map file was dropped onto the panel.
    void fileDropped(const QString& fileName);

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void addCommandKeys();
    void addMapMenus();

    std::array<QShortcut*, kWindowCommandCount> commandKeys_{};
};

}  // namespace tessary
