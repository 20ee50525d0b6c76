/*
 * Answers from the matched diff on demand, without tables of its own. PartnerOf and FateOf both go
 * through Held, which checks the reference first, so the diff is asked only about indexes below
 * that side's count.
 */
#include "controller/map_fates.h"

namespace tessary {

std::optional<diff::RecordFate> MapFates::Held(const scene::RecordRef& record) const {
    if (!record.Names() || record.index < 0 || record.side == scene::MapSide::Only) {
        return std::nullopt;
    }
    const diff::MatchedKindDiff& kind = diff_.Kind(record.kind);
    if (record.side == scene::MapSide::A) {
        return record.index < kind.CountA() ? std::optional(kind.FateOfA(record.index))
                                            : std::nullopt;
    }
    return record.index < kind.CountB() ? std::optional(kind.FateOfB(record.index)) : std::nullopt;
}

std::optional<scene::RecordRef> MapFates::PartnerOf(const scene::RecordRef& record) const {
    const std::optional<diff::RecordFate> fate = Held(record);
    // A negative Partner is the diff's way of saying that the record has no counterpart.
    if (!fate || fate->Partner < 0) {
        return std::nullopt;
    }
    const bool fromA = record.side == scene::MapSide::A;
    return scene::RecordRef{record.kind, fate->Partner,
                            fromA ? scene::MapSide::B : scene::MapSide::A};
}

diff::Fate MapFates::FateOf(const scene::RecordRef& record) const {
    if (const std::optional<diff::RecordFate> fate = Held(record)) {
        return fate->What;
    }
    // Reached when Held refuses the reference, including one of side Only, which comes out as
    // Inserted.
    return record.side == scene::MapSide::A ? diff::Fate::Deleted : diff::Fate::Inserted;
}

}  // namespace tessary
