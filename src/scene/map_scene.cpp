#include "scene/map_scene.h"

#include "fields/map_fields.h"
#include "scene/map_records.h"

namespace tessary::scene {

Scene BuildMapScene(const Map& decoded) {
    const fields::MapFields map(decoded);
    Scene scene;
    AddMapRecords(scene, map, MapSide::Only,
                  [](const RecordRef&, const RecordRef&, Role own) { return own; });
    FinishScene(scene);
    return scene;
}

namespace {

// What the picture shows a record as: of A only its deletion, of B its insertion or change, so
// that a pair that holds something else is drawn once, as B's record; a record that only moved
// is unchanged.
Role StatusOf(const diff::MatchedMapDiff& diff, const RecordRef& record) {
    const diff::MatchedKindDiff& kind = diff.Kind(record.kind);
    const bool ofA = record.side == MapSide::A;
    if (record.index < 0 || record.index >= (ofA ? kind.CountA() : kind.CountB())) {
        return Role::Unchanged;
    }
    switch ((ofA ? kind.FateOfA(record.index) : kind.FateOfB(record.index)).What) {
        case diff::Fate::Deleted:
            return Role::Deleted;
        case diff::Fate::Inserted:
            return Role::Inserted;
        case diff::Fate::Changed:
            return ofA ? Role::Unchanged : Role::Changed;
        default:
            return Role::Unchanged;
    }
}

// Which of two statuses a shared line shows: the one that says more.
Role Stronger(Role first, Role second) {
    const auto rank = [](Role role) {
        switch (role) {
            case Role::Deleted:
            case Role::Inserted:
                return 2;
            case Role::Changed:
                return 1;
            default:
                return 0;
        }
    };
    return rank(second) > rank(first) ? second : first;
}

}  // namespace

Scene BuildChangeScene(const Map& a, const Map& b, const diff::MatchedMapDiff& diff) {
    const auto statusOf = [&](const RecordRef& record, const RecordRef& partner) {
        const Role own = StatusOf(diff, record);
        return partner.Names() ? Stronger(own, StatusOf(diff, partner)) : own;
    };
    Scene scene;
    const fields::MapFields mapB(b);
    AddMapRecords(scene, mapB, MapSide::B,
                  [&](const RecordRef& record, const RecordRef& partner,
                      Role) -> std::optional<Role> { return statusOf(record, partner); });
    const fields::MapFields mapA(a);
    AddMapRecords(
        scene, mapA, MapSide::A,
        [&](const RecordRef& record, const RecordRef& partner, Role) -> std::optional<Role> {
            if (statusOf(record, partner) != Role::Deleted) {
                return std::nullopt;
            }
            return Role::Deleted;
        });
    FinishScene(scene);
    return scene;
}

}  // namespace tessary::scene
