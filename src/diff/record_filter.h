#pragma once

#include <array>
#include <cstdint>

#include "map/map.h"
#include "map/object_kind.h"
#include "query/record_query.h"

namespace tessary::dump {

// The map a record is of: the one a listing shows, or A or B of a diff.
enum class MapSide : std::uint8_t { A, B };

// The records a listing shows (--kind, --records and --where): the lines of other records are
// left out, while summaries and header values stay.
struct RecordFilter {
    ObjectKind Kind = NoKind;  // NoKind: every kind
    std::int32_t First = 0;
    std::int32_t Last = INT32_MAX;
    // --where: what a record must satisfy besides, owned by the command; none lets every
    // record through.
    const query::RecordQuery* Where = nullptr;
    // The maps Where reads, A (or the one map) and B, as Over binds them.
    std::array<const Map*, 2> Maps{};

    // This filter reading its query in map a, and in a diff b.
    [[nodiscard]] RecordFilter Over(const Map& a, const Map* b = nullptr) const {
        RecordFilter bound = *this;
        bound.Maps = {&a, b};
        return bound;
    }

    [[nodiscard]] bool ShowsKind(ObjectKind kind) const { return Kind == NoKind || kind == Kind; }
    [[nodiscard]] bool ShowsIndex(std::int32_t index) const {
        return index >= First && index <= Last;
    }
    // Record index of kind in the map of side: its index in the range and, with --where, the
    // query holding for it there.
    [[nodiscard]] bool ShowsRecord(MapSide side, ObjectKind kind, std::int32_t index) const {
        if (!ShowsIndex(index)) {
            return false;
        }
        if (Where == nullptr) {
            return true;
        }
        const Map* map = Maps.at(side == MapSide::A ? 0 : 1);
        return map != nullptr && Where->Holds(*map, kind, index);
    }
    // A record of a diff with its counterpart shows when either side does.
    [[nodiscard]] bool ShowsPair(ObjectKind kind, std::int32_t indexA, std::int32_t indexB) const {
        return ShowsRecord(MapSide::A, kind, indexA) || ShowsRecord(MapSide::B, kind, indexB);
    }
    [[nodiscard]] bool Shows(ObjectKind kind, std::int32_t index) const {
        return ShowsKind(kind) && ShowsRecord(MapSide::A, kind, index);
    }
    [[nodiscard]] bool ShowsAll() const {
        return Kind == NoKind && First == 0 && Last == INT32_MAX && Where == nullptr;
    }
};

}  // namespace tessary::dump
