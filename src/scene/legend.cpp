/*
 * Reads a scene without changing it and turns it into a legend's role list and its texts about
 * records that could not be drawn. The roles come from the primitives through ShownRole, so
 * setting or clearing the selection changes the list. The counts come from the scene's skip
 * counters and the names from its list of skipped records; Scene::Skip updates the two together,
 * which keeps both texts in agreement.
 */
#include "scene/legend.h"

#include <array>
#include <cstddef>
#include <string>

namespace tessary::scene {

namespace {

constexpr std::array kSides{MapSide::Only, MapSide::A, MapSide::B};

}  // namespace

Colour LegendTextColour() {
    return StyleOf(Role::OneSidedWall).stroke;
}

std::vector<Role> LegendRoles(const Scene& scene) {
    // Roles are marked first and gathered afterwards, so the style table's walk sets the order
    // however the primitives are arranged.
    std::array<bool, kRoleCount> shown{};
    const auto note = [&](const Drawn& drawn) {
        shown.at(static_cast<std::size_t>(scene.ShownRole(drawn))) = true;
    };
    for (const Polygon& polygon : scene.sectors) {
        note(polygon.drawn);
    }
    for (const Segment& segment : scene.walls) {
        note(segment.drawn);
    }
    for (const SpriteMark& mark : scene.sprites) {
        note(mark.drawn);
    }
    std::vector<Role> roles;
    for (const RoleStyle& style : AllRoleStyles()) {
        if (shown.at(static_cast<std::size_t>(style.role))) {
            roles.push_back(style.role);
        }
    }
    return roles;
}

std::string NotDrawnCounts(const Scene& scene, MapSide side) {
    std::string line;
    for (const ObjectKind kind : kAllKinds) {
        const std::int32_t count = scene.Skipped(side, kind);
        if (count == 0) {
            continue;
        }
        line += line.empty() ? "not drawn" : ",";
        // The side is written again for each kind: one sector and two walls of A give "not drawn
        // (A) 1 sector, (A) 2 walls".
        if (side != MapSide::Only) {
            line += side == MapSide::A ? " (A)" : " (B)";
        }
        line += " " + std::to_string(count) + " " + std::string(KindName(kind)) +
                (count == 1 ? "" : "s");
    }
    return line;
}

std::string NotDrawnNames(const Scene& scene, MapSide side) {
    constexpr std::size_t kNamed = 10;
    std::string line;
    std::size_t named = 0;
    std::size_t more = 0;
    for (const RecordRef& record : scene.skippedRecords) {
        if (record.side != side) {
            continue;
        }
        // Past the tenth name the loop runs on only to count, so 12 skipped records of the side
        // end in "and 2 more".
        if (named == kNamed) {
            ++more;
            continue;
        }
        line += (line.empty() ? "not drawn: " : ", ") + RecordName(record);
        ++named;
    }
    if (more > 0) {
        line += " and " + std::to_string(more) + " more";
    }
    return line;
}

std::string NotDrawnNote(const Scene& scene) {
    std::string note;
    for (const MapSide side : kSides) {
        if (const std::string names = NotDrawnNames(scene, side); !names.empty()) {
            note += (note.empty() ? "" : "; ") + names;
        }
    }
    return note;
}

}  // namespace tessary::scene
