/*
 * Turns the mouse, wheel, key and toggle input of one map window into view movement and panel
 * steps, and turns panel events back into a picture with one highlighted record. A map load
 * rebuilds the scenes, may refit the view and then settles the highlight; a newly shown record
 * touches the highlight alone. A click does not set the highlight itself: it asks the panels to
 * show a record, and their events lead to FollowPanel. The own map's scene and the changes scene
 * are kept apart, and changesShown_ decides which one is painted, picked from and scrolled.
 */
#include "controller/map_view_controller.h"

#include <cmath>
#include <string>
#include <utility>

#include "controller/map_view_port.h"
#include "diff/matched_diff.h"
#include "fields/map_fields.h"
#include "fields/record_fields.h"
#include "match/record_readings.h"
#include "scene/map_scene.h"
#include "scene/record_pick.h"

namespace tessary {

namespace {

using scene::MapSide;
using scene::RecordRef;

// Each wall's and sprite's sector in a decoded map, for the status line.
std::array<std::vector<std::int32_t>, kKindCount> OwnersIn(const PanelController& panel) {
    std::array<std::vector<std::int32_t>, kKindCount> owners;
    const Map* decoded = panel.Decoded();
    if (decoded == nullptr) {
        // The lists stay empty, and the size check in DescribePoint then finds no sector for a
        // record.
        return owners;
    }
    const fields::MapFields map(*decoded);
    std::vector<std::int32_t>& walls = owners.at(KindIndex(Wall));
    for (std::int32_t wall = 0; wall < map.Count(Wall); ++wall) {
        walls.push_back(map.SectorOfWall(wall));
    }
    std::vector<std::int32_t>& sprites = owners.at(KindIndex(Sprite));
    const fields::Column& sectnum = map.Values(fields::Sprites().sectnum);
    for (std::int32_t sprite = 0; sprite < map.Count(Sprite); ++sprite) {
        const std::int64_t sector = sectnum[sprite];
        // A sectnum that names no sector of the map becomes -1, which the status line leaves out.
        // The test runs on the 64-bit value, before the narrowing cast could turn a bad number
        // into a valid index.
        sprites.push_back(map.Holds(Sector, sector) ? static_cast<std::int32_t>(sector) : -1);
    }
    return owners;
}

// The place that stands for a primitive when it is scrolled into view.
scene::Place Anchor(const scene::Scene& scene, const RecordRef& record, std::int32_t primitive) {
    // primitive must come from PrimitiveOf on this same scene; at() throws for a position past the
    // end of the list.
    const auto at = static_cast<std::size_t>(primitive);
    switch (record.kind) {
        case Sprite: {
            const scene::Point centre = scene.sprites.at(at).centre;
            return {static_cast<double>(centre.x), static_cast<double>(centre.y)};
        }
        case Wall: {
            const scene::Segment& segment = scene.walls.at(at);
            // Added as doubles, so large coordinates cannot overflow and an odd sum keeps its
            // half: ends at 3 and 6 give 4.5.
            return {(static_cast<double>(segment.from.x) + segment.to.x) / 2.0,
                    (static_cast<double>(segment.from.y) + segment.to.y) / 2.0};
        }
        default: {
            // A sector is stood for by the middle of the box around its rings, which for a bent
            // sector can lie outside it.
            scene::Bounds bounds;
            for (const auto& ring : scene.sectors.at(at).rings) {
                for (const scene::Point point : ring) {
                    bounds.Add(point);
                }
            }
            return {(static_cast<double>(bounds.minX) + bounds.maxX) / 2.0,
                    (static_cast<double>(bounds.minY) + bounds.maxY) / 2.0};
        }
    }
}

// In the changes picture: which map the record is of, and what became of it.
std::string ChangeWords(const MapFates& fates, const RecordRef& record) {
    // A record of side Only would read as B's, so DescribePoint asks only about the other sides.
    std::string words = record.side == MapSide::A ? " of A, " : " of B, ";
    switch (fates.FateOf(record)) {
        case diff::Fate::Changed:
            return words + "changed";
        case diff::Fate::Inserted:
            return words + "inserted";
        case diff::Fate::Deleted:
            return words + "deleted";
        default:
            return words + "unchanged";
    }
}

}  // namespace

// The view receives the toggle's state and a repaint before this constructor returns, so it must
// be ready for both calls while the controller is still being made.
MapViewController::MapViewController(MapViewPort& view, PanelController& own,
                                     PanelController& other, int ownNumber,
                                     ChangeListController& changes)
    : view_(view), own_(own), other_(other), ownNumber_(ownNumber), changeList_(changes) {
    // Built before listening: a map that cannot be drawn leaves no listener behind the
    // controller that was never made.
    BuildOwnMap();
    BuildChanges();
    FollowPanel();
    listeners_[0] =
        own_.AddListener([this](PanelController::Event event) { OnPanelEvent(event, true); });
    try {
        listeners_[1] = other_.AddListener(
            [this](PanelController::Event event) { OnPanelEvent(event, false); });
    } catch (...) {
        // The destructor does not run when a constructor throws, so the first listener, which
        // holds this, has to be removed by hand.
        own_.RemoveListener(listeners_[0]);
        throw;
    }
}

MapViewController::~MapViewController() {
    own_.RemoveListener(listeners_[0]);
    other_.RemoveListener(listeners_[1]);
}

// The tag the own panel's records carry in the scene now shown. It changes with changesShown_, so
// a RecordRef made for one scene does not fit the other.
MapSide MapViewController::OwnSide() const {
    if (!changesShown_) {
        return MapSide::Only;
    }
    return ownNumber_ == 1 ? MapSide::A : MapSide::B;
}

const MapViewController::Owners& MapViewController::OwnersOf(MapSide side) const {
    return owners_.at(scene::SideIndex(side));
}

bool MapViewController::ChangesAvailable() const {
    return own_.Decoded() != nullptr && other_.Decoded() != nullptr;
}

void MapViewController::OnPanelEvent(PanelController::Event event, bool fromOwn) {
    if (event == PanelController::Event::SelectionMoved) {
        // The picture shows records, not bytes.
        return;
    }
    if (event == PanelController::Event::MapLoaded) {
        // The other panel's map moves nothing of the own map's picture under the user.
        const bool wasShowingChanges = changesShown_;
        if (fromOwn) {
            BuildOwnMap();
        }
        // Needed for either panel's load, since the changes scene is made from both maps. It can
        // also clear changesShown_, which is why the earlier value was kept for the test below.
        BuildChanges();
        if (fromOwn || wasShowingChanges) {
            Fit();
        }
    }
    // Comes last because the highlight lives in the scenes, which the rebuilding above replaces.
    FollowPanel();
}

void MapViewController::BuildOwnMap() {
    const Map* decoded = own_.Decoded();
    map_ = decoded != nullptr ? scene::BuildMapScene(*decoded) : scene::Scene{};
    owners_.at(scene::SideIndex(MapSide::Only)) = OwnersIn(own_);
}

void MapViewController::BuildChanges() {
    // Everything made from the earlier pair of maps is dropped first, so no fate or pick can name
    // a record of a replaced map. While the picture is off nothing is compared; ShowChanges calls
    // this again when it is turned on.
    changesShown_ = changesShown_ && ChangesAvailable();
    changes_ = scene::Scene{};
    fates_ = MapFates{};
    picked_.reset();
    if (changesShown_) {
        PanelController& a = PanelA();
        PanelController& b = PanelB();
        diff::MatchedMapDiff diff =
            diff::DiffMatched(*a.Decoded(), *b.Decoded(), match::CatalogueReadings());
        // The scene is built while diff is still whole; the next line moves it into fates_, and it
        // must not be read after that.
        changes_ = scene::BuildChangeScene(*a.Decoded(), *b.Decoded(), diff);
        fates_ = MapFates(std::move(diff));
        owners_.at(scene::SideIndex(MapSide::A)) = OwnersIn(a);
        owners_.at(scene::SideIndex(MapSide::B)) = OwnersIn(b);
    }
    view_.SetChangesToggle(ChangesAvailable(), changesShown_);
}

// Works out the highlight afresh from what the panels show. It runs for the other panel's events
// too, because either panel may hold the picked record.
void MapViewController::FollowPanel() {
    std::optional<RecordRef> followed;
    const ObjectKind kind = own_.Store().SelectedKind;
    if (own_.CurrentRecord() != nullptr) {
        followed = RecordRef{kind, own_.Store().Table(kind).CurrentIndex, OwnSide()};
        // Panel 1's record that B still holds is drawn as B's.
        if (changesShown_ && !changes_.PrimitiveOf(*followed)) {
            // Without a partner this leaves followed empty, and nothing is highlighted.
            followed = fates_.PartnerOf(*followed);
        }
    }
    if (picked_ && changesShown_) {
        const PanelController& holder = picked_->side == MapSide::A ? PanelA() : PanelB();
        const ObjectKind heldKind = holder.Store().SelectedKind;
        // The pick overrides the own panel's record only while the panel of its map shows exactly
        // that kind and index. Otherwise it is forgotten, and stepping back to the record later
        // does not bring it back.
        if (holder.CurrentRecord() != nullptr && heldKind == picked_->kind &&
            holder.Store().Table(heldKind).CurrentIndex == picked_->index) {
            followed = picked_;
        } else {
            picked_.reset();
        }
    }
    scene::Scene& shown = changesShown_ ? changes_ : map_;
    // Scrolling depends on a change of highlight, so a repeated event for the same record does not
    // pull back a view the user has dragged away.
    const bool moved = shown.selected != followed;
    shown.selected = followed;
    if (moved && followed) {
        ScrollIntoView(*followed);
    }
    view_.Repaint();
}

void MapViewController::ScrollIntoView(const RecordRef& record) {
    const std::optional<std::int32_t> primitive = Shown().PrimitiveOf(record);
    if (!primitive || width_ <= 0 || height_ <= 0) {
        return;
    }
    const scene::Place anchor = Anchor(Shown(), record, *primitive);
    const ViewPoint at = transform_.ToView(anchor);
    // The edges count as inside: in a view 200 pixels wide, an anchor at x 200 stays put and one
    // at 201 is centred. The scale is kept either way.
    if (at.x < 0 || at.y < 0 || at.x > width_ || at.y > height_) {
        transform_.CentreOn(anchor, width_, height_);
    }
}

void MapViewController::Resize(int width, int height) {
    width_ = width;
    height_ = height;
    // Fit sets fitted_ only when it had a real size, so a first size of zero leaves the fitting to
    // the next resize. Once fitted, a resize keeps the scale and the corner.
    if (!fitted_) {
        Fit();
    }
}

void MapViewController::Fit() {
    if (width_ <= 0 || height_ <= 0) {
        return;
    }
    transform_.Fit(Shown().bounds, width_, height_);
    fitted_ = true;
    view_.Repaint();
}

void MapViewController::Wheel(ViewPoint point, double steps) {
    transform_.ZoomAt(point, steps);
    view_.Repaint();
}

void MapViewController::Drag(double dx, double dy) {
    transform_.Pan(dx, dy);
    view_.Repaint();
}

std::optional<RecordRef> MapViewController::RecordAt(ViewPoint point) const {
    // The reach is fixed in pixels and so grows in map units as the view zooms out: 5 pixels at
    // scale 0.25 reach 20 units.
    return scene::NearestRecord(Shown(), transform_.ToMap(point), kPickPixels / transform_.Scale());
}

std::string MapViewController::DescribePoint(ViewPoint point) const {
    const scene::Place place = transform_.ToMap(point);
    std::string where =
        "x " + std::to_string(std::lround(place.x)) + " y " + std::to_string(std::lround(place.y));
    const std::optional<RecordRef> record = RecordAt(point);
    if (!record) {
        return where;
    }
    std::string text = std::string(KindName(record->kind)) + " " + std::to_string(record->index);
    if (record->side != MapSide::Only) {
        text += ChangeWords(fates_, *record);
    }
    const std::vector<std::int32_t>& owners = OwnersOf(record->side).at(KindIndex(record->kind));
    const auto at = static_cast<std::size_t>(record->index);
    // OwnersIn fills no list for sectors, so a sector fails the size check and is described
    // without a sector in brackets, as is a record marked -1.
    if (at < owners.size() && owners[at] >= 0) {
        text += " (sector " + std::to_string(owners[at]) + ")";
    }
    return text + ", " + where;
}

void MapViewController::PointerAt(ViewPoint point) {
    view_.SetStatusText(DescribePoint(point));
}

void MapViewController::Press(ViewPoint point) {
    pressedAt_ = point;
    draggedTo_ = point;
    dragging_ = false;
}

void MapViewController::MoveTo(ViewPoint point, bool held) {
    if (!held) {
        // The release went elsewhere (another window took the mouse): no click is pending.
        pressedAt_.reset();
    } else if (pressedAt_) {
        // Once past the slack the press stays a drag, even if the pointer comes back. Both axes
        // add up: 2 right and 1 down make 3, still a click, while 2 and 2 make 4 and drag.
        dragging_ =
            dragging_ || std::abs(point.x - pressedAt_->x) + std::abs(point.y - pressedAt_->y) >
                             kClickSlackPixels;
        if (dragging_) {
            // On the first drag step draggedTo_ still holds the press point, so the map catches up
            // with the movement the slack held back. Later steps move by the distance since the
            // step before.
            const ViewPoint from = std::exchange(draggedTo_, point);
            Drag(point.x - from.x, point.y - from.y);
        }
    }
    PointerAt(point);
}

void MapViewController::Release(ViewPoint point) {
    // Read before the lines below clear the state. With no press pending, as after MoveTo saw the
    // button up, a release clicks nothing.
    const bool clicked = pressedAt_.has_value() && !dragging_;
    pressedAt_.reset();
    dragging_ = false;
    if (clicked) {
        Click(point);
    }
}

void MapViewController::ShowIn(PanelController& panel, const RecordRef& record) {
    panel.ShowRecordOf(record.kind, record.index);
}

void MapViewController::Click(ViewPoint point) {
    const std::optional<RecordRef> record = RecordAt(point);
    if (!record) {
        return;
    }
    if (!changesShown_) {
        ShowIn(own_, *record);
        return;
    }
    // The panel whose map holds the record shows it, then the other its partner, so that the
    // comparison the second one draws is of the two that correspond.
    PanelController& holder = record->side == MapSide::A ? PanelA() : PanelB();
    picked_ = record;
    // One kind serves both panels, so only the partner's index is passed on. A record without a
    // partner is shown in its own map's panel, and the other panel is not asked to move.
    if (const std::optional<RecordRef> partner = fates_.PartnerOf(*record)) {
        holder.ShowPair(record->kind, record->index, partner->index);
    } else {
        ShowIn(holder, *record);
    }
}

void MapViewController::ShowChanges(bool shown) {
    const bool wanted = shown && ChangesAvailable();
    if (wanted != changesShown_) {
        // The flag is set first because BuildChanges reads it to decide whether to compare the
        // maps. Fit then runs before FollowPanel, whose test for scrolling needs the new picture's
        // transform.
        changesShown_ = wanted;
        BuildChanges();
        Fit();
        FollowPanel();
    } else {
        // Sent although nothing changed, so that a toggle the toolkit has already drawn as pressed
        // returns to the real state.
        view_.SetChangesToggle(ChangesAvailable(), changesShown_);
    }
}

void MapViewController::StepChange(SearchDirection direction) {
    if (!changesShown_) {
        return;
    }
    if (!changeList_.Step(direction)) {
        view_.Beep();
    }
}

bool MapViewController::PressKey(CommandKey key, bool shift) {
    const std::optional<WindowCommand> command = MapViewCommand(key, shift);
    if (!command) {
        return false;
    }
    switch (*command) {
        case WindowCommand::FitMap:
            Fit();
            return true;
        case WindowCommand::NextChange:
            // Counts as handled even when the changes picture is off and StepChange does nothing,
            // so the key is not left to the toolkit.
            StepChange(SearchDirection::Forward);
            return true;
        case WindowCommand::PreviousChange:
            StepChange(SearchDirection::Backward);
            return true;
        default:
            return false;
    }
}

}  // namespace tessary
