/*
 * Answers where a record is drawn and in which role, and keeps the lookup behind those answers.
 * Index rebuilds the lookup in two passes, first measuring how long each table must be and then
 * noting positions, and recomputes the bounds. Any change to the primitive vectors makes both
 * stale until Index runs again. The selection is not part of it: ShownRole compares it on each
 * call.
 */
#include "scene/scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessary::scene {

Direction FacingOf(std::int32_t angle) {
    constexpr double kStep = 2.0 * std::numbers::pi / 2048.0;
    // The mask wraps any angle into one turn, negative ones included: 2560 becomes 512, a quarter
    // turn, and -1 becomes 2047.
    const double radians = kStep * static_cast<double>(angle & 2047);
    return {std::cos(radians), std::sin(radians)};
}

std::string RecordName(const RecordRef& record) {
    std::string name(KindName(record.kind));
    if (record.side != MapSide::Only) {
        name += record.side == MapSide::A ? " A" : " B";
    }
    return name + " " + std::to_string(record.index);
}

std::optional<std::int32_t> Scene::PrimitiveOf(const RecordRef& record) const {
    if (!record.Names() || record.index < 0) {
        return std::nullopt;
    }
    const std::vector<std::int32_t>& drawn =
        lookup_.at(SideIndex(record.side)).at(KindIndex(record.kind));
    const auto at = static_cast<std::size_t>(record.index);
    // A table ends at the highest index drawn, so an index past it means not drawn, just as -1
    // does for a gap within it.
    if (at >= drawn.size() || drawn[at] < 0) {
        return std::nullopt;
    }
    return drawn[at];
}

Role Scene::ShownRole(const Drawn& drawn) const {
    // Comparing the partner too lets either wall of a portal highlight their shared line. The
    // stored role stays untouched, so clearing the selection restores it.
    if (selected.has_value() && (drawn.record == *selected || drawn.partner == *selected)) {
        return Role::Selected;
    }
    return drawn.role;
}

namespace {

// Notes in lookup, sized for it, that primitive draws record.
void Note(std::array<std::array<std::vector<std::int32_t>, kKindCount>, kSideCount>& lookup,
          const RecordRef& record, std::int32_t primitive) {
    if (!record.Names() || record.index < 0) {
        return;
    }
    lookup.at(SideIndex(record.side))
        .at(KindIndex(record.kind))
        .at(static_cast<std::size_t>(record.index)) = primitive;
}

// The number of records of each side and kind that primitives draw, highest index plus one.
using Extents = std::array<std::array<std::size_t, kKindCount>, kSideCount>;

// Has to cover every primitive before any is noted, since Note's checked access throws on an index
// beyond its table. Partners count as well: a line for walls 3 and 7 needs a table of 8.
template <class Primitive>
void Measure(Extents& extents, const std::vector<Primitive>& primitives) {
    for (const Primitive& primitive : primitives) {
        for (const RecordRef& record : {primitive.drawn.record, primitive.drawn.partner}) {
            if (record.Names() && record.index >= 0) {
                std::size_t& extent = extents.at(SideIndex(record.side)).at(KindIndex(record.kind));
                extent = std::max(extent, static_cast<std::size_t>(record.index) + 1);
            }
        }
    }
}

template <class Primitive>
void NoteAll(std::array<std::array<std::vector<std::int32_t>, kKindCount>, kSideCount>& lookup,
             const std::vector<Primitive>& primitives) {
    for (std::size_t at = 0; at < primitives.size(); ++at) {
        const auto primitive = static_cast<std::int32_t>(at);
        // The position is one within the vector of the record's kind. If two primitives name the
        // same record, the later one is kept.
        Note(lookup, primitives[at].drawn.record, primitive);
        Note(lookup, primitives[at].drawn.partner, primitive);
    }
}

}  // namespace

void Scene::Index() {
    Extents extents{};
    Measure(extents, sectors);
    Measure(extents, walls);
    Measure(extents, sprites);
    for (std::size_t side = 0; side < kSideCount; ++side) {
        for (std::size_t kind = 0; kind < kKindCount; ++kind) {
            // Replaces whatever an earlier call left, so records no longer drawn read as -1.
            lookup_.at(side).at(kind).assign(extents.at(side).at(kind), -1);
        }
    }
    NoteAll(lookup_, sectors);
    NoteAll(lookup_, walls);
    NoteAll(lookup_, sprites);
    // Starts afresh because Add can only widen. Skipped records have no primitive and so do not
    // stretch the bounds.
    bounds = Bounds();
    for (const Polygon& polygon : sectors) {
        for (const std::vector<Point>& ring : polygon.rings) {
            for (const Point point : ring) {
                bounds.Add(point);
            }
        }
    }
    for (const Segment& segment : walls) {
        bounds.Add(segment.from);
        bounds.Add(segment.to);
    }
    for (const SpriteMark& mark : sprites) {
        bounds.Add(mark.centre);
    }
}

}  // namespace tessary::scene
