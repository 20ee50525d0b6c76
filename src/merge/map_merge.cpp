#include "merge/map_merge.h"

#include <algorithm>
#include <span>

#include "diff/matched_diff.h"
#include "fields/field_catalogue.h"
#include "fields/field_write.h"
#include "map/record_area.h"
#include "mapfile/map_encoder.h"
#include "match/record_readings.h"

namespace tessary::merge {

namespace {

using fields::FieldInfo;

// How one side's records line up with the base's: Partner[b] is the side's index of base
// record b, -1 when the side deleted it, and Changed[b] whether the side changed or deleted it.
// A side is in place when every base record stands at its own index and the side has no record
// more.
struct SideMatching {
    std::array<std::vector<std::int32_t>, kKindCount> Partner;
    std::array<std::vector<bool>, kKindCount> Changed;
    bool InPlace = true;
};

SideMatching MatchSide(const Map& base, const Map& side) {
    const diff::MatchedMapDiff diff = diff::DiffMatched(base, side, match::CatalogueReadings());
    SideMatching matching;
    for (ObjectKind kind : kAllKinds) {
        const diff::MatchedKindDiff& kindDiff = diff.Kind(kind);
        auto& partner = matching.Partner.at(KindIndex(kind));
        auto& changed = matching.Changed.at(KindIndex(kind));
        partner.resize(static_cast<std::size_t>(kindDiff.CountA()), -1);
        changed.resize(static_cast<std::size_t>(kindDiff.CountA()), false);
        for (std::int32_t b = 0; b < kindDiff.CountA(); ++b) {
            const diff::RecordFate fate = kindDiff.FateOfA(b);
            partner[static_cast<std::size_t>(b)] = fate.Partner;
            changed[static_cast<std::size_t>(b)] =
                fate.What == diff::Fate::Changed || fate.What == diff::Fate::Deleted;
            matching.InPlace = matching.InPlace && fate.Partner == b;
        }
        matching.InPlace = matching.InPlace && kindDiff.CountA() == kindDiff.CountB();
    }
    return matching;
}

std::span<const std::uint8_t> BaseBytes(const RecordSlot& slot, ObjectKind kind) {
    return std::span(slot.Base).first(static_cast<std::size_t>(BaseRecordLength(kind)));
}

std::span<const std::uint8_t> AreaBytes(const RecordSlot& slot, RecordArea area) {
    return area == RecordArea::Base ? std::span<const std::uint8_t>(slot.Base)
                                    : std::span<const std::uint8_t>(slot.Extra);
}

// The merge itself. The frame is the side whose numbering the result takes: the side that
// inserted, deleted or moved records, or ours when neither did; the result starts as the
// frame's map, and the other side's changes are brought into it record by record. The other
// side stands in place, so its index of a record is the base's.
class ThreeWay {
  public:
    ThreeWay(const Map& base, const Map& ours, const Map& theirs, const SideMatching& frameMatching,
             bool frameIsOurs)
        : base_(base),
          frame_(frameIsOurs ? ours : theirs),
          other_(frameIsOurs ? theirs : ours),
          frameMatching_(frameMatching),
          frameIsOurs_(frameIsOurs),
          frameIsInPlace_(frameMatching.InPlace),
          result_(std::make_unique<Map>(frame_)) {}

    MergeResult Run() {
        MergeHeader();
        KeepWallRunsBothChanged();
        for (ObjectKind kind : kAllKinds) {
            const std::int32_t count = std::max(base_.Records(kind).Count, 0);
            for (std::int32_t b = 0; b < count; ++b) {
                MergeRecord(kind, b);
            }
            // The counts follow the records; a negative count, which stores none, stays.
            const std::int32_t records = result_->Records(kind).Count;
            if (records >= 0) {
                result_->Header.Counts.at(KindIndex(kind)) = static_cast<std::int16_t>(records);
            }
        }
        return {std::move(result_), std::move(conflicts_)};
    }

  private:
    // A sector's walls are one run in loop order, which a merge of single walls could break:
    // when both sides changed a sector's walls, each its own way, the frame's run is kept whole,
    // with the sector's own wallptr and wallnum.
    void KeepWallRunsBothChanged() {
        const FieldInfo& wallptr = *fields::FindField(Sector, RecordArea::Base, "wallptr");
        const FieldInfo& wallnum = *fields::FindField(Sector, RecordArea::Base, "wallnum");
        const std::int32_t walls = std::max(base_.Records(Wall).Count, 0);
        keptWalls_.assign(static_cast<std::size_t>(walls), false);
        keptRuns_.assign(static_cast<std::size_t>(std::max(base_.Records(Sector).Count, 0)), false);
        for (std::int32_t s = 0; s < static_cast<std::int32_t>(keptRuns_.size()); ++s) {
            const RecordSlot& baseSector = Slot(base_, Sector, s);
            const std::int64_t first = ReadIn(baseSector, RecordArea::Base, wallptr);
            const std::int64_t count = ReadIn(baseSector, RecordArea::Base, wallnum);
            const std::int32_t f = FramePartner(Sector, s);
            bool frameChanged =
                f < 0 || ReadIn(Slot(frame_, Sector, f), RecordArea::Base, wallnum) != count;
            bool otherChanged = ReadIn(Slot(other_, Sector, s), RecordArea::Base, wallnum) != count;
            bool alike = frameIsInPlace_ && !otherChanged && !frameChanged;
            for (std::int64_t w = std::max<std::int64_t>(first, 0);
                 w < std::min<std::int64_t>(first + count, walls); ++w) {
                const auto wall = static_cast<std::int32_t>(w);
                frameChanged =
                    frameChanged ||
                    frameMatching_.Changed.at(KindIndex(Wall)).at(static_cast<std::size_t>(wall));
                otherChanged =
                    otherChanged || !SameSlot(Slot(base_, Wall, wall), Slot(other_, Wall, wall));
                alike = alike && SameSlot(Slot(frame_, Wall, wall), Slot(other_, Wall, wall));
            }
            if (!frameChanged || !otherChanged || alike) {
                continue;
            }
            keptRuns_.at(static_cast<std::size_t>(s)) = true;
            for (std::int64_t w = std::max<std::int64_t>(first, 0);
                 w < std::min<std::int64_t>(first + count, walls); ++w) {
                keptWalls_.at(static_cast<std::size_t>(w)) = true;
            }
            AddReasonConflict(Sector, f < 0 ? s : f,
                              "walls changed on both sides (" + Side(true) + "' walls kept)");
        }
    }

    static bool SameSlot(const RecordSlot& a, const RecordSlot& b) {
        return a.Base == b.Base && a.Extra == b.Extra;
    }

    // Whether field of record b of kind is left as the frame has it: a wall of a run the frame
    // keeps whole, and the bounds of that run.
    [[nodiscard]] bool Kept(ObjectKind kind, std::int32_t b, const FieldInfo& field) const {
        if (kind == Wall) {
            return keptWalls_.at(static_cast<std::size_t>(b));
        }
        return kind == Sector && keptRuns_.at(static_cast<std::size_t>(b)) &&
               (field.name == "wallptr" || field.name == "wallnum");
    }

    // base record b of kind with its frame partner and the other side's record b.
    void MergeRecord(ObjectKind kind, std::int32_t b) {
        const RecordSlot& baseSlot = Slot(base_, kind, b);
        const RecordSlot& otherSlot = Slot(other_, kind, b);
        if (SameSlot(baseSlot, otherSlot) ||
            (kind == Wall && keptWalls_.at(static_cast<std::size_t>(b)))) {
            return;
        }
        const std::int32_t f = FramePartner(kind, b);
        if (f < 0) {
            AddReasonConflict(
                kind, b,
                Side(true) + " deleted it, " + Side(false) + " changed it (the deletion kept)");
            return;
        }
        RecordSlot& resultSlot = result_->Records(kind).Slots.at(static_cast<std::size_t>(f));
        const RecordSlot& frameSlot = Slot(frame_, kind, f);
        for (RecordArea area : {RecordArea::Base, RecordArea::Extra}) {
            for (const FieldInfo& field : fields::Catalogue(kind, area)) {
                if (Kept(kind, b, field)) {
                    continue;
                }
                const std::int64_t baseValue =
                    InFrame(kind, field, BaseBytes(baseSlot, kind), ReadIn(baseSlot, area, field));
                const std::int64_t otherValue = InFrame(kind, field, BaseBytes(otherSlot, kind),
                                                        ReadIn(otherSlot, area, field));
                const std::int64_t frameValue = ReadIn(frameSlot, area, field);
                if (otherValue == baseValue || otherValue == frameValue) {
                    continue;
                }
                if (frameValue == baseValue) {
                    fields::WriteField(field, AreaOf(resultSlot, area), otherValue);
                    continue;
                }
                // Both changed, each its own way: ours' value stays. The game rewrites some
                // fields on load, and editors save those stale: two stale values are no
                // conflict.
                if (!frameIsOurs_) {
                    fields::WriteField(field, AreaOf(resultSlot, area), otherValue);
                }
                if (!field.rewrittenOnLoad) {
                    AddValueConflict(kind, f, FieldName(kind, area, field), baseValue, frameValue,
                                     otherValue);
                }
            }
        }
        MergeUncataloguedExtraBytes(kind, f, baseSlot, otherSlot, resultSlot);
    }

    // An extra record longer than the game's keeps bytes past the catalogue's fields; they
    // merge byte by byte.
    void MergeUncataloguedExtraBytes(ObjectKind kind, std::int32_t f, const RecordSlot& baseSlot,
                                     const RecordSlot& otherSlot, RecordSlot& resultSlot) {
        const RecordSlot& frameSlot = Slot(frame_, kind, f);
        for (auto j = static_cast<std::size_t>(fields::AreaSize(kind, RecordArea::Extra));
             j < resultSlot.Extra.size(); ++j) {
            const std::uint8_t baseByte = baseSlot.Extra.at(j);
            const std::uint8_t otherByte = otherSlot.Extra.at(j);
            const std::uint8_t frameByte = frameSlot.Extra.at(j);
            if (otherByte == baseByte || otherByte == frameByte) {
                continue;
            }
            if (frameByte == baseByte || !frameIsOurs_) {
                resultSlot.Extra.at(j) = otherByte;
            }
            if (frameByte != baseByte) {
                AddValueConflict(kind, f,
                                 "x" + std::string(KindName(kind)) + " byte " + std::to_string(j),
                                 baseByte, frameByte, otherByte);
            }
        }
    }

    // A base field by its name, an extra record's after the extra record's ("xsprite rxID").
    static std::string FieldName(ObjectKind kind, RecordArea area, const FieldInfo& field) {
        return area == RecordArea::Base
                   ? std::string(field.name)
                   : "x" + std::string(KindName(kind)) + " " + std::string(field.name);
    }

    // A reference of the base's numbering, which the other side shares, in the frame's.
    std::int64_t InFrame(ObjectKind kind, const FieldInfo& field,
                         std::span<const std::uint8_t> baseBytes, std::int64_t value) const {
        const ObjectKind target = fields::RecordKindOf(fields::TargetIn(kind, field, baseBytes));
        if (target == NoKind || fields::NamesNoRecord(field, value)) {
            return value;
        }
        const auto& partner = frameMatching_.Partner.at(KindIndex(target));
        if (value >= static_cast<std::int64_t>(partner.size())) {
            return value;
        }
        const std::int32_t moved = partner[static_cast<std::size_t>(value)];
        return moved < 0 ? field.noRecord : moved;
    }

    void MergeHeader() {
        MapHeader& header = result_->Header;
        const MapHeader& baseHeader = base_.Header;
        const MapHeader& otherHeader = other_.Header;
        MergeValue("StartX", baseHeader.StartX, otherHeader.StartX, header.StartX);
        MergeValue("StartY", baseHeader.StartY, otherHeader.StartY, header.StartY);
        MergeValue("StartZ", baseHeader.StartZ, otherHeader.StartZ, header.StartZ);
        MergeValue("StartAngle", baseHeader.StartAngle, otherHeader.StartAngle, header.StartAngle);
        MergeValue("StartSector", baseHeader.StartSector, otherHeader.StartSector,
                   header.StartSector);
        MergeValue("SongId", baseHeader.SongId, otherHeader.SongId, header.SongId);
        header.MapRevisions = std::max(frame_.Header.MapRevisions, other_.Header.MapRevisions);
        // The sky is its exponent and its table together.
        const bool otherSkyChanged = !SameSky(base_, other_);
        if (otherSkyChanged && SameSky(base_, frame_)) {
            header.SkyExponent = otherHeader.SkyExponent;
            header.TableLength = otherHeader.TableLength;
            result_->SkyTable = other_.SkyTable;
        } else if (otherSkyChanged && !SameSky(frame_, other_)) {
            if (!frameIsOurs_) {
                header.SkyExponent = otherHeader.SkyExponent;
                header.TableLength = otherHeader.TableLength;
                result_->SkyTable = other_.SkyTable;
            }
            conflicts_.push_back({NoKind, -1, "sky", baseHeader.SkyExponent,
                                  OursOf(frame_.Header.SkyExponent, otherHeader.SkyExponent),
                                  TheirsOf(frame_.Header.SkyExponent, otherHeader.SkyExponent),
                                  ""});
        }
        // The bytes the program reads no value from merge byte by byte, so that what an
        // editor keeps there survives too; the values above are written over them.
        for (std::size_t i = 0; i < result_->HeaderBytes.size(); ++i) {
            const std::uint8_t baseByte = base_.HeaderBytes.at(i);
            const std::uint8_t otherByte = other_.HeaderBytes.at(i);
            if (otherByte != baseByte && frame_.HeaderBytes.at(i) == baseByte) {
                result_->HeaderBytes.at(i) = otherByte;
            }
        }
    }

    static bool SameSky(const Map& a, const Map& b) {
        return a.Header.SkyExponent == b.Header.SkyExponent &&
               a.Header.TableLength == b.Header.TableLength && a.SkyTable == b.SkyTable;
    }

    template <typename Value>
    void MergeValue(const char* name, Value baseValue, Value otherValue, Value& result) {
        const Value frameValue = result;
        if (otherValue == baseValue || otherValue == frameValue) {
            return;
        }
        if (frameValue == baseValue) {
            result = otherValue;
            return;
        }
        if (!frameIsOurs_) {
            result = otherValue;
        }
        conflicts_.push_back({NoKind, -1, name, static_cast<std::int64_t>(baseValue),
                              OursOf<std::int64_t>(frameValue, otherValue),
                              TheirsOf<std::int64_t>(frameValue, otherValue), ""});
    }

    void AddValueConflict(ObjectKind kind, std::int32_t index, std::string_view name,
                          std::int64_t baseValue, std::int64_t frameValue,
                          std::int64_t otherValue) {
        conflicts_.push_back({kind, index, std::string(name), baseValue,
                              OursOf(frameValue, otherValue), TheirsOf(frameValue, otherValue),
                              ""});
    }
    void AddReasonConflict(ObjectKind kind, std::int32_t index, std::string reason) {
        conflicts_.push_back({kind, index, "", 0, 0, 0, std::move(reason)});
    }

    template <typename Value>
    [[nodiscard]] Value OursOf(Value frameValue, Value otherValue) const {
        return frameIsOurs_ ? frameValue : otherValue;
    }
    template <typename Value>
    [[nodiscard]] Value TheirsOf(Value frameValue, Value otherValue) const {
        return frameIsOurs_ ? otherValue : frameValue;
    }
    // "ours" for the frame's side when frame is true, else for the other side.
    [[nodiscard]] std::string Side(bool frame) const {
        return frame == frameIsOurs_ ? "ours" : "theirs";
    }

    [[nodiscard]] std::int32_t FramePartner(ObjectKind kind, std::int32_t b) const {
        return frameMatching_.Partner.at(KindIndex(kind)).at(static_cast<std::size_t>(b));
    }
    static const RecordSlot& Slot(const Map& map, ObjectKind kind, std::int32_t index) {
        return map.Records(kind).Slots.at(static_cast<std::size_t>(index));
    }
    static std::int64_t ReadIn(const RecordSlot& slot, RecordArea area, const FieldInfo& field) {
        return fields::ReadField(field, AreaBytes(slot, area));
    }
    static std::span<std::uint8_t> AreaOf(RecordSlot& slot, RecordArea area) {
        return area == RecordArea::Base ? std::span<std::uint8_t>(slot.Base)
                                        : std::span<std::uint8_t>(slot.Extra);
    }

    const Map& base_;
    const Map& frame_;
    const Map& other_;
    const SideMatching& frameMatching_;
    bool frameIsOurs_;
    bool frameIsInPlace_;
    std::vector<bool> keptWalls_;  // by base wall
    std::vector<bool> keptRuns_;   // by base sector
    std::unique_ptr<Map> result_;
    std::vector<Conflict> conflicts_;
};

// One side's map as the result, without conflicts.
MergeResult SideWhole(const Map& side) {
    MergeResult result;
    result.Merged = std::make_unique<Map>(side);
    return result;
}

}  // namespace

MergeResult MergeMaps(const Map& base, const Map& ours, const Map& theirs) {
    // A side that left the base as it was takes no part: the other side is the result, as its
    // file, whatever the matching would make of records that are alike.
    const std::vector<std::uint8_t> baseFile = EncodeMap(base);
    const std::vector<std::uint8_t> oursFile = EncodeMap(ours);
    const std::vector<std::uint8_t> theirsFile = EncodeMap(theirs);
    if (oursFile == baseFile) {
        return SideWhole(theirs);
    }
    if (theirsFile == baseFile || theirsFile == oursFile) {
        return SideWhole(ours);
    }
    const SideMatching oursMatching = MatchSide(base, ours);
    const SideMatching theirsMatching = MatchSide(base, theirs);
    if (!oursMatching.InPlace && !theirsMatching.InPlace) {
        MergeResult result = SideWhole(ours);
        result.Conflicts.push_back({NoKind, -1, "", 0, 0, 0,
                                    "records inserted, deleted or moved on both sides (ours' "
                                    "map kept)"});
        return result;
    }
    const bool frameIsOurs = !oursMatching.InPlace || theirsMatching.InPlace;
    return ThreeWay(base, ours, theirs, frameIsOurs ? oursMatching : theirsMatching, frameIsOurs)
        .Run();
}

std::string ConflictLine(const Conflict& conflict) {
    std::string line = conflict.Kind == NoKind ? std::string("header")
                                               : std::string(KindName(conflict.Kind)) + " " +
                                                     std::to_string(conflict.Index);
    if (conflict.Field.empty()) {
        return line + ": " + conflict.Reason;
    }
    return line + ": " + conflict.Field + ": base " + std::to_string(conflict.Base) + ", ours " +
           std::to_string(conflict.Ours) + ", theirs " + std::to_string(conflict.Theirs) +
           " (ours kept)";
}

}  // namespace tessary::merge
