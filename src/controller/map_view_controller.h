#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "controller/change_list_controller.h"
#include "controller/map_fates.h"
#include "controller/map_transform.h"
#include "controller/next_difference.h"
#include "controller/panel_controller.h"
#include "controller/window_commands.h"
#include "scene/scene.h"

namespace tessary {

class MapViewPort;

// The behaviour of one panel's map window, toolkit-free: where the view looks, which scene it
// shows (the panel's map, or with both panels loaded the changes from panel 1's map to panel
// 2's), the record it highlights (the one the panel shows), what the status line says, and what
// a click or N does to the panels. Each toolkit's window paints Shown() through Transform() and
// forwards its mouse and keys here.
class MapViewController {
  public:
    // How near, in pixels, a sprite's centre or a wall's line must be to be picked.
    static constexpr double kPickPixels = 5.0;
    // How far, in pixels along x plus along y, the pointer may move with the button held and
    // still click rather than drag.
    static constexpr double kClickSlackPixels = 3.0;

    // own: the panel whose map this is; other: the other panel; changes: the change list of
    // both, whose order N steps through. All must outlive this.
    MapViewController(MapViewPort& view, PanelController& own, PanelController& other,
                      int ownNumber, ChangeListController& changes);
    ~MapViewController();
    MapViewController(const MapViewController&) = delete;
    MapViewController& operator=(const MapViewController&) = delete;

    // The view's size in pixels; the first size fits the map into it.
    void Resize(int width, int height);
    // Home: the whole map in view again.
    void Fit();
    // The wheel turned by steps notches (up: positive) with the pointer at point.
    void Wheel(ViewPoint point, double steps);
    // The map dragged by dx, dy pixels.
    void Drag(double dx, double dy);
    // The pointer moved to point: the status line names what is there.
    void PointerAt(ViewPoint point);
    // The left button: pressed at point, the pointer moved (held: the button still down), and
    // released. A press released where it was is a click; one moved past the slack drags.
    void Press(ViewPoint point);
    void MoveTo(ViewPoint point, bool held);
    void Release(ViewPoint point);
    // A click at point: the panels show the record under it.
    void Click(ViewPoint point);
    // The "Changes" toggle; ignored while the panels do not both hold a map.
    void ShowChanges(bool shown);
    // N and Shift+N in the changes view: both panels to the next or previous line of the change
    // list, with the system's beep past either end.
    void StepChange(SearchDirection direction);
    // A key pressed in the view, with Shift held or not: runs its command (kKeyCommands); false
    // for a key that runs none, which the view leaves to its toolkit.
    bool PressKey(CommandKey key, bool shift);

    [[nodiscard]] const scene::Scene& Shown() const { return changesShown_ ? changes_ : map_; }
    [[nodiscard]] const MapTransform& Transform() const { return transform_; }
    [[nodiscard]] bool ChangesShown() const { return changesShown_; }
    // The record under point, as a click would pick it.
    [[nodiscard]] std::optional<scene::RecordRef> RecordAt(ViewPoint point) const;
    // What the status line says for point: "wall 312 (sector 40), x 5094 y 4094", and after the
    // place the records the picture left out: "x 12 y 40; not drawn: wall 7, sector 2". Until
    // the pointer moves, the status line names those records alone.
    [[nodiscard]] std::string DescribePoint(ViewPoint point) const;

  private:
    // A record of each side's map and the sector it stands in, -1 for none.
    using Owners = std::array<std::vector<std::int32_t>, kKindCount>;

    void OnPanelEvent(PanelController::Event event, bool fromOwn);
    // The own map's picture, and the changes picture while it is shown.
    void BuildOwnMap();
    void BuildChanges();
    void FollowPanel();
    // The status line says which records the shown picture left out, or nothing.
    void ShowNotDrawn();
    void ScrollIntoView(const scene::RecordRef& record);
    void ShowIn(PanelController& panel, const scene::RecordRef& record);
    [[nodiscard]] bool ChangesAvailable() const;
    [[nodiscard]] PanelController& PanelA() { return ownNumber_ == 1 ? own_ : other_; }
    [[nodiscard]] PanelController& PanelB() { return ownNumber_ == 1 ? other_ : own_; }
    [[nodiscard]] scene::MapSide OwnSide() const;
    [[nodiscard]] const Owners& OwnersOf(scene::MapSide side) const;

    MapViewPort& view_;
    PanelController& own_;
    PanelController& other_;
    int ownNumber_;
    ChangeListController& changeList_;
    std::array<int, 2> listeners_{};

    scene::Scene map_;
    scene::Scene changes_;
    MapFates fates_;
    // Indexed by MapSide: the own map's, then map A's and map B's.
    std::array<Owners, scene::kSideCount> owners_;
    bool changesShown_ = false;
    // The record a click in the changes picture picked: highlighted while its panel shows it,
    // though the own panel shows its partner.
    std::optional<scene::RecordRef> picked_;

    MapTransform transform_;
    int width_ = 0;
    int height_ = 0;
    bool fitted_ = false;

    // The left button's press, while it is held.
    std::optional<ViewPoint> pressedAt_;
    ViewPoint draggedTo_;
    bool dragging_ = false;
};

}  // namespace tessary
