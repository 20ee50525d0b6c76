#include "scene/map_scene.h"

#include <algorithm>
#include <array>
#include <vector>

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

// Each record's status in the diff, by kind: for A only whether it was deleted, for B whether
// it was inserted, changed or neither.
struct Statuses {
    std::array<std::vector<Role>, kKindCount> a;
    std::array<std::vector<Role>, kKindCount> b;

    [[nodiscard]] Role Of(const RecordRef& record) const {
        const std::vector<Role>& roles =
            (record.side == MapSide::A ? a : b).at(KindIndex(record.kind));
        const auto at = static_cast<std::size_t>(record.index);
        return at < roles.size() ? roles[at] : Role::Unchanged;
    }
};

Statuses StatusesOf(const diff::MatchedMapDiff& diff) {
    Statuses statuses;
    for (const ObjectKind kind : kAllKinds) {
        const diff::MatchedKindDiff& kindDiff = diff.Kind(kind);
        std::vector<Role>& a = statuses.a.at(KindIndex(kind));
        std::vector<Role>& b = statuses.b.at(KindIndex(kind));
        a.assign(static_cast<std::size_t>(std::max(kindDiff.CountA, 0)), Role::Unchanged);
        b.assign(static_cast<std::size_t>(std::max(kindDiff.CountB, 0)), Role::Unchanged);
        const auto mark = [](std::vector<Role>& roles, std::int32_t index, Role role) {
            if (index >= 0 && static_cast<std::size_t>(index) < roles.size()) {
                roles[static_cast<std::size_t>(index)] = role;
            }
        };
        for (const std::int32_t index : kindDiff.Deleted) {
            mark(a, index, Role::Deleted);
        }
        for (const std::int32_t index : kindDiff.Inserted) {
            mark(b, index, Role::Inserted);
        }
        for (const diff::ChangedRecord& changed : kindDiff.Changed) {
            mark(b, changed.B, Role::Changed);
        }
    }
    return statuses;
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
    const Statuses statuses = StatusesOf(diff);
    const auto statusOf = [&](const RecordRef& record, const RecordRef& partner) {
        const Role own = statuses.Of(record);
        return partner.Names() ? Stronger(own, statuses.Of(partner)) : own;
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
