#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "controller/map_transform.h"
#include "controller/map_view_controller.h"
#include "controller/map_view_port.h"
#include "room_maps.h"
#include "two_panels.h"
#include "worked_map_picks.h"

namespace testview {
namespace {

using tessary::MapTransform;
using tessary::MapViewController;
using tessary::ObjectKind;
using tessary::ViewPoint;
using tessary::scene::Place;

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// A map window with no toolkit: what the controller last told it.
class FakeMapView : public tessary::MapViewPort {
  public:
    void Repaint() override { ++repaints; }
    void SetStatusText(std::string_view text) override { status = text; }
    void SetChangesToggle(bool available, bool shown) override {
        changesAvailable = available;
        changesShown = shown;
    }
    void Beep() override { ++beeps; }

    int repaints = 0;
    int beeps = 0;
    std::string status;
    bool changesAvailable = false;
    bool changesShown = false;
};

TEST(MapTransform, FitsTheBoundsCentredAndRoundTrips) {
    tessary::scene::Bounds bounds;
    bounds.Add({-1000, 2000});
    bounds.Add({3000, 4000});
    MapTransform transform;
    transform.Fit(bounds, kWidth, kHeight);
    const ViewPoint topLeft = transform.ToView({-1000, 2000});
    const ViewPoint bottomRight = transform.ToView({3000, 4000});
    // The wider side fills the width less the margins; the map sits in the middle.
    EXPECT_NEAR(topLeft.x, MapTransform::kFitMargin, 1e-9);
    EXPECT_NEAR(bottomRight.x, kWidth - MapTransform::kFitMargin, 1e-9);
    EXPECT_NEAR((topLeft.y + bottomRight.y) / 2.0, kHeight / 2.0, 1e-9);
    EXPECT_LT(topLeft.y, bottomRight.y) << "y points down in the view as in the map";

    for (const Place place : {Place{0, 0}, Place{-1000, 4000}, Place{1234.5, -77.25}}) {
        const Place back = transform.ToMap(transform.ToView(place));
        EXPECT_NEAR(back.x, place.x, 1e-6);
        EXPECT_NEAR(back.y, place.y, 1e-6);
    }
}

TEST(MapTransform, ZoomKeepsThePlaceUnderThePointerAndPanMovesByPixels) {
    tessary::scene::Bounds bounds;
    bounds.Add({0, 0});
    bounds.Add({8192, 8192});
    for (const auto& [at, steps] :
         {std::tuple{ViewPoint{10, 20}, 3.0}, std::tuple{ViewPoint{600, 400}, -2.0},
          std::tuple{ViewPoint{320, 240}, 1.0}}) {
        MapTransform transform;
        transform.Fit(bounds, kWidth, kHeight);
        const double before = transform.Scale();
        const Place held = transform.ToMap(at);
        transform.ZoomAt(at, steps);
        EXPECT_NEAR(transform.Scale(), before * std::pow(MapTransform::kWheelFactor, steps), 1e-12);
        const ViewPoint after = transform.ToView(held);
        EXPECT_NEAR(after.x, at.x, 1e-6);
        EXPECT_NEAR(after.y, at.y, 1e-6);

        transform.Pan(15, -7);
        const ViewPoint panned = transform.ToView(held);
        EXPECT_NEAR(panned.x, at.x + 15, 1e-6);
        EXPECT_NEAR(panned.y, at.y - 7, 1e-6);
    }
}

// The square room with its pillar and a sprite at (512, 512) in panel 1, its map window open.
class MapView : public TwoPanels {
  protected:
    static testmap::MapRecipe Room() {
        testmap::MapRecipe recipe = testmap::RoomWithPillar();
        testmap::AddSprite(recipe, 512, 512, 0);
        return recipe;
    }

    void Open(int panel) {
        map_ = std::make_unique<MapViewController>(view_, Controller(panel), Controller(3 - panel),
                                                   panel, Changes());
        map_->Resize(kWidth, kHeight);
    }

    ViewPoint At(double x, double y) const { return map_->Transform().ToView({x, y}); }

    // What panel shows: its kind and index.
    std::pair<ObjectKind, int> Shown(int panel) {
        const ObjectKind kind = Store(panel).SelectedKind;
        return {kind, kind == tessary::NoKind ? -1 : Store(panel).Table(kind).CurrentIndex};
    }

    FakeMapView view_;
    std::unique_ptr<MapViewController> map_;
};

TEST_F(MapView, AClickShowsTheSpriteThenTheWallThenTheSectorUnderIt) {
    LoadMap(1, Room(), "room.map");
    View(1).ClickKind(tessary::Wall);
    View(1).DragSelection(tessary::RecordArea::Base, 6, 11);
    const auto focus = View(1).Focus();
    Open(1);
    const double pixel = 1.0 / map_->Transform().Scale();
    struct Case {
        Place place;
        ObjectKind kind;
        int index;
    };
    for (const Case& c : {
             // On the sprite and two pixels from wall 0's line: the sprite wins.
             Case{{512, 512}, tessary::Sprite, 0},
             // Three pixels off wall 1 (the east side), far from any sprite.
             Case{{2048 - 3 * pixel, 1024}, tessary::Wall, 1},
             // Inside the room, away from the walls and the pillar.
             Case{{1700, 1700}, tessary::Sector, 0},
             // Two pixels from the pillar's first wall, inside its hole.
             Case{{768 + 2 * pixel, 1000}, tessary::Wall, 4},
         }) {
        map_->Click(At(c.place.x, c.place.y));
        EXPECT_EQ(Shown(1), std::pair(c.kind, c.index)) << c.place.x << "," << c.place.y;
        EXPECT_TRUE(View(1).KindChecked(c.kind));
        EXPECT_EQ(View(1).IndexText(), std::to_string(c.index));
        EXPECT_EQ(View(1).Focus(), focus) << "the focus stays where it was";
    }
    // Inside the pillar there is nothing to pick: the panel stays where it is.
    map_->Click(At(1024, 1024));
    EXPECT_EQ(Shown(1), std::pair(tessary::Wall, 4));
    EXPECT_EQ(Shown(2).first, tessary::NoKind) << "the other panel is left alone";
}

TEST_F(MapView, APressReleasedWithinTheSlackClicksAndOneMovedFurtherDrags) {
    LoadMap(1, Room(), "drag.map");
    Open(1);
    const ViewPoint sprite = At(512, 512);
    const double slack = MapViewController::kClickSlackPixels;

    // A hand's tremble between press and release still picks the sprite under the press.
    map_->Press(sprite);
    map_->MoveTo({sprite.x + slack / 2, sprite.y + slack / 2}, true);
    map_->Release({sprite.x + slack / 2, sprite.y + slack / 2});
    EXPECT_EQ(Shown(1), std::pair(tessary::Sprite, 0));
    EXPECT_NEAR(At(512, 512).x, sprite.x, 1e-9) << "a click does not move the map";

    // Past the slack the map follows the pointer from the press on, and the release picks
    // nothing: the panel stays on the sprite though the pointer ends on wall 1's line.
    const ViewPoint wall = At(2048, 1024);
    const ViewPoint start{wall.x - 20, wall.y - 10};
    map_->Press(start);
    map_->MoveTo({start.x + slack, start.y + 1}, true);
    map_->MoveTo({wall.x, wall.y}, true);
    map_->Release(wall);
    EXPECT_EQ(Shown(1), std::pair(tessary::Sprite, 0));
    EXPECT_NEAR(At(2048, 1024).x, wall.x + 20, 1e-9);
    EXPECT_NEAR(At(2048, 1024).y, wall.y + 10, 1e-9);

    // A release whose press was lost (the button let go outside the view) clicks nothing.
    map_->Press(At(1700, 1700));
    map_->MoveTo(At(1700, 1700), false);
    map_->Release(At(1700, 1700));
    EXPECT_EQ(Shown(1), std::pair(tessary::Sprite, 0));
    // Without a press, a release is no click either.
    map_->Release(At(1700, 1700));
    EXPECT_EQ(Shown(1), std::pair(tessary::Sprite, 0));

    // Moving, held or not, names what is under the pointer.
    map_->MoveTo(At(2048, 1024), false);
    EXPECT_EQ(view_.status, "wall 1 (sector 0), x 2048 y 1024");
}

TEST_F(MapView, TheStatusLineNamesTheRecordItsSectorAndThePlace) {
    LoadMap(1, Room(), "status.map");
    Open(1);
    for (const auto& [place, text] : {
             std::pair{Place{2048, 1024}, "wall 1 (sector 0), x 2048 y 1024"},
             std::pair{Place{512, 512}, "sprite 0 (sector 0), x 512 y 512"},
             std::pair{Place{1700, 300}, "sector 0, x 1700 y 300"},
             std::pair{Place{1024, 1024}, "x 1024 y 1024"},
         }) {
        map_->PointerAt(At(place.x, place.y));
        EXPECT_EQ(view_.status, text);
    }
}

TEST_F(MapView, TheStatusLineNamesTheRecordsThatCouldNotBeDrawn) {
    LoadMap(1, testmap::BrokenPickRoom(), "broken.map");
    Open(1);
    EXPECT_EQ(view_.status, testmap::kWorkedNotDrawn) << "named before the pointer moves";
    for (const auto& [place, text] : {
             std::pair{Place{2048, 1024}, std::string(testmap::kWorkedBrokenPointerStatus)},
             std::pair{Place{1024, 1024},
                       "x 1024 y 1024; " + std::string(testmap::kWorkedNotDrawn)},
         }) {
        map_->PointerAt(At(place.x, place.y));
        EXPECT_EQ(view_.status, text);
    }
    // A map drawn whole in its place: nothing is named any more.
    LoadMap(1, testmap::PickRoom(), "whole.map");
    EXPECT_EQ(view_.status, "");
    map_->PointerAt(At(1024, 1024));
    EXPECT_EQ(view_.status, "x 1024 y 1024");
}

TEST_F(MapView, FollowsThePanelsRecordAndScrollsItIntoView) {
    LoadMap(1, Room(), "follow.map");
    Open(1);
    View(1).ClickKind(tessary::Wall);
    View(1).TypeIndex("2");
    ASSERT_TRUE(map_->Shown().selected.has_value());
    EXPECT_EQ(*map_->Shown().selected, (tessary::scene::RecordRef{tessary::Wall, 2}));

    // Zoomed in on the top left corner, wall 1 (the east side) is out of view until shown.
    map_->Wheel(At(0, 0), 12);
    ASSERT_GT(At(2048, 1024).x, kWidth);
    const int repaints = view_.repaints;
    View(1).TypeIndex("1");
    EXPECT_EQ(*map_->Shown().selected, (tessary::scene::RecordRef{tessary::Wall, 1}));
    const ViewPoint middle = At(2048, 1024);
    EXPECT_NEAR(middle.x, kWidth / 2.0, 1e-6);
    EXPECT_NEAR(middle.y, kHeight / 2.0, 1e-6);
    EXPECT_GT(view_.repaints, repaints);
}

// Map B: the room with wall 2 retextured, sprite 1 turned and a third sprite added.
class ChangesView : public MapView {
  protected:
    static testmap::MapRecipe RoomA() {
        testmap::MapRecipe recipe = Room();
        testmap::AddSprite(recipe, 1500, 500, 0);
        return recipe;
    }
    static testmap::MapRecipe RoomB() {
        testmap::MapRecipe recipe = RoomA();
        testmap::Set(recipe, testmap::kWall, 2, "picnum", 201);
        testmap::Set(recipe, testmap::kSprite, 1, "ang", 512);
        testmap::AddSprite(recipe, 1700, 1700, 1024);
        return recipe;
    }

    // Room A in panel 1 and room B in panel 2, and panel 1's map window asked for the changes.
    void OpenChanges() {
        LoadMap(1, RoomA(), "a.map");
        LoadMap(2, RoomB(), "b.map");
        Open(1);
        map_->ShowChanges(true);
    }
};

TEST_F(ChangesView, NStepsBothPanelsThroughTheChangedPairs) {
    LoadMap(1, RoomA(), "a.map");
    Open(1);
    EXPECT_FALSE(view_.changesAvailable) << "one map alone has no changes to show";
    map_->ShowChanges(true);
    EXPECT_FALSE(map_->ChangesShown());
    map_->Drag(40, 30);
    const ViewPoint corner = At(0, 0);
    LoadMap(2, RoomB(), "b.map");
    EXPECT_NEAR(At(0, 0).x, corner.x, 1e-9) << "the other panel's load leaves the view";
    EXPECT_NEAR(At(0, 0).y, corner.y, 1e-9);
    EXPECT_TRUE(view_.changesAvailable);
    map_->ShowChanges(true);
    ASSERT_TRUE(view_.changesShown);

    const std::pair wall2{tessary::Wall, 2};
    const std::pair sprite1{tessary::Sprite, 1};
    const std::pair sprite2{tessary::Sprite, 2};
    map_->StepChange(tessary::SearchDirection::Forward);
    EXPECT_EQ(Shown(1), wall2);
    EXPECT_EQ(Shown(2), wall2);
    EXPECT_TRUE(View(2).Box(tessary::RecordArea::Base).rich) << "the pair is compared";
    map_->StepChange(tessary::SearchDirection::Forward);
    EXPECT_EQ(Shown(1), sprite1);
    EXPECT_EQ(Shown(2), sprite1);
    map_->StepChange(tessary::SearchDirection::Forward);
    EXPECT_EQ(Shown(2), sprite2) << "the inserted sprite shows in its own panel";
    EXPECT_EQ(Shown(1), sprite1) << "panel 1 has no partner to show";
    EXPECT_EQ(view_.beeps, 0);
    map_->StepChange(tessary::SearchDirection::Forward);
    EXPECT_EQ(Shown(1), sprite1) << "nothing is past the last line";
    EXPECT_EQ(Shown(2), sprite2);
    EXPECT_EQ(view_.beeps, 1) << "the end beeps";
    map_->StepChange(tessary::SearchDirection::Backward);
    EXPECT_EQ(Shown(1), sprite1);
    EXPECT_EQ(Shown(2), sprite1);
    map_->StepChange(tessary::SearchDirection::Backward);
    EXPECT_EQ(Shown(1), wall2);
    EXPECT_EQ(Shown(2), wall2);
    map_->StepChange(tessary::SearchDirection::Backward);
    EXPECT_EQ(Shown(1), wall2) << "nothing is before the first line";
    EXPECT_EQ(view_.beeps, 2);
}

// The keys a map view forwards run their commands from the one table; the others are left to
// the toolkit.
TEST_F(ChangesView, KeysRunTheirCommands) {
    OpenChanges();
    ASSERT_TRUE(map_->ChangesShown());
    const ViewPoint fitted = At(0, 0);
    using tessary::CommandKey;
    struct Step {
        CommandKey key;
        bool shift;
        bool handled;
        std::pair<ObjectKind, int> shown;
    };
    const std::pair wall2{tessary::Wall, 2};
    const std::pair sprite1{tessary::Sprite, 1};
    const Step steps[] = {
        {CommandKey::N, false, true, wall2},   {CommandKey::N, false, true, sprite1},
        {CommandKey::N, true, true, wall2},    {CommandKey::F3, false, false, wall2},
        {CommandKey::O, false, false, wall2},  {CommandKey::M, false, false, wall2},
        {CommandKey::F5, false, false, wall2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(step.key) << (step.shift ? " with Shift" : ""));
        EXPECT_EQ(map_->PressKey(step.key, step.shift), step.handled);
        EXPECT_EQ(Shown(1), step.shown);
        EXPECT_EQ(Shown(2), step.shown);
    }
    map_->Drag(40, 30);
    ASSERT_NEAR(At(0, 0).x, fitted.x + 40, 1e-9);
    EXPECT_TRUE(map_->PressKey(CommandKey::Home, true));
    EXPECT_NEAR(At(0, 0).x, fitted.x, 1e-9) << "Home fits the map again, with Shift held too";
    EXPECT_NEAR(At(0, 0).y, fitted.y, 1e-9);
}

TEST_F(ChangesView, AClickShowsTheRecordAndItsPartnerOrOnlyTheInsertedOne) {
    OpenChanges();
    ASSERT_TRUE(map_->ChangesShown());

    map_->Click(At(1500, 500));  // sprite 1, turned in B
    EXPECT_EQ(Shown(1), std::pair(tessary::Sprite, 1));
    EXPECT_EQ(Shown(2), std::pair(tessary::Sprite, 1));
    EXPECT_TRUE(map_->Shown().selected.has_value()) << "panel 1's sprite is drawn as B's";

    map_->Click(At(1700, 1700));  // sprite 2, inserted into B
    EXPECT_EQ(Shown(2), std::pair(tessary::Sprite, 2));
    EXPECT_EQ(Shown(1), std::pair(tessary::Sprite, 1)) << "panel 1 has no partner to show";
    ASSERT_TRUE(map_->Shown().selected.has_value());
    EXPECT_EQ(*map_->Shown().selected,
              (tessary::scene::RecordRef{tessary::Sprite, 2, tessary::scene::MapSide::B}))
        << "the record clicked in B's map is the one highlighted";
}

TEST_F(ChangesView, TheStatusLineSaysWhichMapTheRecordIsOfAndWhatBecameOfIt) {
    // Panel 1 holds the later map: its third sprite is gone from panel 2's.
    LoadMap(1, RoomB(), "b.map");
    LoadMap(2, RoomA(), "a.map");
    Open(1);
    map_->ShowChanges(true);
    ASSERT_TRUE(map_->ChangesShown());
    for (const auto& [place, text] : {
             std::pair{Place{1500, 500}, "sprite 1 of B, changed (sector 0), x 1500 y 500"},
             std::pair{Place{1700, 1700}, "sprite 2 of A, deleted (sector 0), x 1700 y 1700"},
             std::pair{Place{2048, 1024}, "wall 1 of B, unchanged (sector 0), x 2048 y 1024"},
             std::pair{Place{1700, 300}, "sector 0 of B, unchanged, x 1700 y 300"},
         }) {
        map_->PointerAt(At(place.x, place.y));
        EXPECT_EQ(view_.status, text);
    }

    // The maps the other way round: the sprite was added.
    LoadMap(1, RoomA(), "a.map");
    LoadMap(2, RoomB(), "b.map");
    map_->PointerAt(At(1700, 1700));
    EXPECT_EQ(view_.status, "sprite 2 of B, inserted (sector 0), x 1700 y 1700");
}

}  // namespace
}  // namespace testview
