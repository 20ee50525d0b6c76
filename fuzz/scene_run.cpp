/*
 * Builds scenes from maps and checks them against the records they were built from. Both entry
 * points take the same path: build the scene, check the sector, wall and sprite primitives in that
 * order, then write an SVG and look at its ending. The first failure comes back as text and ends
 * the check, so the SVG is written only for a scene that passed. Only the scene of a single map is
 * also counted, drawn against skipped.
 */
#include "scene_run.h"

#include <sstream>
#include <string>
#include <vector>

#include "map/record_view.h"
#include "scene/map_scene.h"
#include "scene/svg_writer.h"

namespace tessary::fuzz {

namespace {

using scene::MapSide;
using scene::RecordRef;

std::string Named(const RecordRef& record) {
    return scene::RecordName(record);
}

// Whether record is of kind and a record the map holds; a portal's partner may name nothing.
bool Held(const RecordRef& record, ObjectKind kind, const Map& map, MapSide side = MapSide::Only) {
    // With three stored records, indexes 0 to 2 are held, while -1 and 3 are not. The side must
    // match too, so a record marked A or B fails where the default, Only, is expected.
    return record.kind == kind && record.side == side && record.index >= 0 &&
           record.index < StoredRecordCount(map.Records(kind));
}

// Whether drawn names a record of a or b, on its side and in a role its side may have.
bool HeldInChanges(const scene::Drawn& drawn, ObjectKind kind, const Map& a, const Map& b) {
    // Any side but A is taken as B here, and Held then insists on B, so a record marked Only is
    // refused.
    const bool fromA = drawn.record.side == MapSide::A;
    const Map& map = fromA ? a : b;
    const MapSide side = fromA ? MapSide::A : MapSide::B;
    // A record present in both maps is to be drawn from B alone, so Deleted is the one role left
    // for A.
    const bool roleFits =
        fromA ? drawn.role == scene::Role::Deleted
              : (drawn.role == scene::Role::Unchanged || drawn.role == scene::Role::Changed ||
                 drawn.role == scene::Role::Inserted);
    // The partner is optional, but if it names a record, that record must be in the same map and
    // on the same side as the primitive's own.
    return roleFits && Held(drawn.record, kind, map, side) &&
           (!drawn.partner.Names() || Held(drawn.partner, kind, map, side));
}

template <class Primitive>
std::string BrokenChanges(const std::vector<Primitive>& primitives, ObjectKind kind, const Map& a,
                          const Map& b) {
    // Works for any primitive type with a drawn member; an empty list passes.
    for (const Primitive& primitive : primitives) {
        if (!HeldInChanges(primitive.drawn, kind, a, b)) {
            return "a changes primitive of " + std::string(KindName(kind)) +
                   "s naming what its map does not hold: " + Named(primitive.drawn.record);
        }
    }
    return {};
}

template <class Primitive>
std::string BrokenPrimitives(const std::vector<Primitive>& primitives, ObjectKind kind,
                             const Map& map) {
    for (const Primitive& primitive : primitives) {
        if (!Held(primitive.drawn.record, kind, map)) {
            return "a primitive of " + std::string(KindName(kind)) +
                   "s naming a record the map does not hold: " + Named(primitive.drawn.record);
        }
        // A partner that names nothing is allowed, so Names() is asked before Held, which would
        // refuse it.
        if (primitive.drawn.partner.Names() && !Held(primitive.drawn.partner, kind, map)) {
            return "a portal's partner the map does not hold: " + Named(primitive.drawn.partner);
        }
    }
    return {};
}

}  // namespace

std::string BrokenScene(const DecodeRun& run) {
    // A refused file has no picture to check, and run.map is read only past this point.
    if (!run.decoded) {
        return {};
    }
    const Map& map = *run.map;
    const scene::Scene picture = scene::BuildMapScene(map);
    // All three lists are checked before the loop starts; the loop then returns the first
    // non-empty message, sectors before walls before sprites.
    for (std::string broken : {BrokenPrimitives(picture.sectors, Sector, map),
                               BrokenPrimitives(picture.walls, Wall, map),
                               BrokenPrimitives(picture.sprites, Sprite, map)}) {
        if (!broken.empty()) {
            return broken;
        }
    }
    // Asks the scene about each stored index, so a record counts once at most. With 10 walls
    // stored and 7 drawn, the scene must report exactly 3 skipped.
    for (const ObjectKind kind : kAllKinds) {
        const std::int32_t count = StoredRecordCount(map.Records(kind));
        std::int32_t drawn = 0;
        for (std::int32_t index = 0; index < count; ++index) {
            drawn += picture.PrimitiveOf({kind, index, MapSide::Only}).has_value() ? 1 : 0;
        }
        if (drawn + picture.Skipped(MapSide::Only, kind) != count) {
            return std::to_string(drawn) + " " + std::string(KindName(kind)) + "s drawn and " +
                   std::to_string(picture.Skipped(MapSide::Only, kind)) + " skipped of " +
                   std::to_string(count);
        }
    }
    std::ostringstream svg;
    const std::vector<std::string> caption = {"fuzz.map"};
    scene::WriteSvg(svg, picture, caption);
    // The closing tag and its newline are the last thing expected, so output that stops early is
    // caught here.
    if (!svg.str().ends_with("</svg>\n")) {
        return "an SVG document that does not end";
    }
    return {};
}

std::string BrokenChangeScene(const Map& a, const Map& b, const diff::MatchedMapDiff& diff) {
    const scene::Scene picture = scene::BuildChangeScene(a, b, diff);
    for (std::string broken :
         {BrokenChanges(picture.sectors, Sector, a, b), BrokenChanges(picture.walls, Wall, a, b),
          BrokenChanges(picture.sprites, Sprite, a, b)}) {
        if (!broken.empty()) {
            return broken;
        }
    }
    std::ostringstream svg;
    const std::vector<std::string> caption = {"A: a.map", "B: b.map"};
    scene::WriteSvg(svg, picture, caption);
    // Both arms of the conditional need a common type, hence std::string() for success instead of
    // empty braces.
    return svg.str().ends_with("</svg>\n") ? std::string() : "a changes document that does not end";
}

}  // namespace tessary::fuzz
