#pragma once

#include <cstdint>

#include "map/object_kind.h"

namespace tessary::dump {

// The records a listing shows (--kind and --records): the lines of other records are left out,
// while summaries and header values stay.
struct RecordFilter {
    ObjectKind Kind = NoKind;  // NoKind: every kind
    std::int32_t First = 0;
    std::int32_t Last = INT32_MAX;

    [[nodiscard]] bool ShowsKind(ObjectKind kind) const { return Kind == NoKind || kind == Kind; }
    [[nodiscard]] bool ShowsIndex(std::int32_t index) const {
        return index >= First && index <= Last;
    }
    // A record of a diff with its counterpart shows when either index is in the range.
    [[nodiscard]] bool ShowsPair(std::int32_t indexA, std::int32_t indexB) const {
        return ShowsIndex(indexA) || ShowsIndex(indexB);
    }
    [[nodiscard]] bool Shows(ObjectKind kind, std::int32_t index) const {
        return ShowsKind(kind) && ShowsIndex(index);
    }
    [[nodiscard]] bool ShowsAll() const {
        return Kind == NoKind && First == 0 && Last == INT32_MAX;
    }
};

}  // namespace tessary::dump
