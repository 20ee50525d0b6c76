#include "merge/map_merge.h"

#include <algorithm>
#include <span>

#include "fields/field_catalogue.h"
#include "fields/field_write.h"
#include "fields/value_on_load.h"
#include "map/record_area.h"
#include "map/record_view.h"
#include "mapfile/map_encoder.h"
#include "merge/merge_plan.h"

namespace tessary::merge {

namespace {

using fields::FieldInfo;

// Of each kind: a map's index of a record -> its index in the result.
using Numbering = std::array<std::vector<std::int32_t>, kKindCount>;

std::span<const std::uint8_t> AreaBytes(const RecordSlot& slot, RecordArea area) {
    return area == RecordArea::Base ? std::span<const std::uint8_t>(slot.Base)
                                    : std::span<const std::uint8_t>(slot.Extra);
}

std::span<std::uint8_t> AreaBytes(RecordSlot& slot, RecordArea area) {
    return area == RecordArea::Base ? std::span<std::uint8_t>(slot.Base)
                                    : std::span<std::uint8_t>(slot.Extra);
}

const RecordSlot& Slot(const Map& map, ObjectKind kind, std::int32_t index) {
    return map.Records(kind).Slots.at(static_cast<std::size_t>(index));
}

// Whether field's bits are read in slot: an extra record's only when the record has one.
bool Stored(ObjectKind kind, RecordArea area, const RecordSlot& slot) {
    return area == RecordArea::Base || HasExtraRecord(slot, BaseRecordLength(kind));
}

// A field that may name a record, and whether the record holding it decides what it names.
struct ReferenceField {
    const FieldInfo* Info;
    bool DependsOnRecord;
};

// The fields of an area that may name a record, which a renumbering rewrites.
const std::vector<ReferenceField>& ReferenceFields(ObjectKind kind, RecordArea area) {
    static const auto lists = [] {
        std::array<std::array<std::vector<ReferenceField>, 2>, kKindCount> all;
        for (ObjectKind holder : kAllKinds) {
            for (RecordArea in : {RecordArea::Base, RecordArea::Extra}) {
                for (const FieldInfo& field : fields::Catalogue(holder, in)) {
                    const bool depends = fields::TargetDependsOnRecord(holder, field);
                    if (field.target != fields::FieldTarget::None || depends) {
                        all.at(KindIndex(holder))
                            .at(in == RecordArea::Base ? 0 : 1)
                            .push_back({&field, depends});
                    }
                }
            }
        }
        return all;
    }();
    return lists.at(KindIndex(kind)).at(area == RecordArea::Base ? 0 : 1);
}

// The kind of record field names in slot, NoKind for none. The catalogue is asked only about the
// fields whose target depends on the record: a merge asks about every reference it renumbers.
ObjectKind TargetKind(ObjectKind kind, const FieldInfo& field, bool dependsOnRecord,
                      const RecordSlot& slot) {
    if (!dependsOnRecord) {
        return fields::RecordKindOf(field.target);
    }
    return fields::RecordKindOf(fields::TargetIn(
        kind, field, std::span(slot.Base).first(static_cast<std::size_t>(BaseRecordLength(kind)))));
}

// Whether a numbering keeps every record where it was.
bool KeepsNumbers(const std::vector<std::int32_t>& numbering) {
    for (std::size_t i = 0; i < numbering.size(); ++i) {
        if (numbering[i] != static_cast<std::int32_t>(i)) {
            return false;
        }
    }
    return true;
}

// The merge itself, over the records the plan lines up: each result record starts as the record
// of ours, or of theirs when only theirs holds it, with its references in the result's
// numbering, and then takes what theirs changed in it.
class ThreeWay {
  public:
    ThreeWay(const Map& base, const Map& ours, const Map& theirs, const MergePlan& plan,
             const SideMatching& oursMatching, const SideMatching& theirsMatching)
        : base_(base),
          ours_(ours),
          theirs_(theirs),
          plan_(plan),
          oursMatching_(oursMatching),
          theirsMatching_(theirsMatching),
          result_(std::make_unique<Map>(ours)) {
        for (ObjectKind kind : kAllKinds) {
            oursKeepsNumbers_ =
                oursKeepsNumbers_ && KeepsNumbers(plan.ResultOf(Side::Ours, kind)) &&
                plan.ResultOf(Side::Ours, kind).size() == plan.Records.at(KindIndex(kind)).size();
            keepsADeletedRecord_ =
                keepsADeletedRecord_ || std::ranges::any_of(plan.Records.at(KindIndex(kind)),
                                                            [](const PlannedRecord& record) {
                                                                return record.KeptAgainstDeletion;
                                                            });
        }
    }

    MergeResult Run() {
        MergeHeader();
        for (ObjectKind kind : kAllKinds) {
            const std::vector<PlannedRecord>& records = plan_.Records.at(KindIndex(kind));
            for (std::int32_t r = 0; r < static_cast<std::int32_t>(records.size()); ++r) {
                WriteRecord(kind, r, records[static_cast<std::size_t>(r)]);
            }
            // The counts follow the records; a negative count, which stores none, stays.
            KindRecords& written = result_->Records(kind);
            if (written.Count >= 0 || !records.empty()) {
                written.Count = static_cast<std::int32_t>(records.size());
                result_->Header.Counts.at(KindIndex(kind)) =
                    static_cast<std::int16_t>(records.size());
            }
        }
        return {std::move(result_), std::move(conflicts_)};
    }

  private:
    void WriteRecord(ObjectKind kind, std::int32_t r, const PlannedRecord& record) {
        const Side from = record.Ours >= 0 ? Side::Ours : Side::Theirs;
        const std::int32_t index = from == Side::Ours ? record.Ours : record.Theirs;
        RecordSlot& slot = result_->Records(kind).Slots.at(static_cast<std::size_t>(r));
        slot = Slot(SideMap(from), kind, index);
        if (from == Side::Theirs || !oursKeepsNumbers_) {
            Renumber(from, kind, slot);
        }
        if (record.KeptAgainstDeletion) {
            const std::string keeper = from == Side::Ours ? "ours" : "theirs";
            const std::string deleter = from == Side::Ours ? "theirs" : "ours";
            AddReasonConflict(kind, r,
                              deleter + " deleted it, " + keeper + " changed it (the change kept)");
        }
        if (kind == Sector) {
            TakeWallRun(r, slot);
        }
        if (record.Ours >= 0 && record.Theirs >= 0 &&
            !(kind == Wall && plan_.OursWallsKeptWhole.at(static_cast<std::size_t>(record.Ours)))) {
            if (TheirsChanged(kind, record)) {
                MergeFields(kind, r, record, slot);
            } else if (keepsADeletedRecord_) {
                RestoreCutReferences(kind, record.Base, slot);
            }
        }
        // The game gives these fields their values anew on load, but a record that keeps its
        // number keeps what its editor saved there, so that an untouched record stays its bytes.
        if (r != index) {
            RewriteAsTheGameLoads(kind, r, slot);
        }
    }

    [[nodiscard]] bool TheirsChanged(ObjectKind kind, const PlannedRecord& record) const {
        const RecordSlot& baseSlot = Slot(base_, kind, record.Base);
        const RecordSlot& theirsSlot = Slot(theirs_, kind, record.Theirs);
        return theirsMatching_.Changed.at(KindIndex(kind))
                   .at(static_cast<std::size_t>(record.Base)) ||
               baseSlot.Base != theirsSlot.Base || baseSlot.Extra != theirsSlot.Extra;
    }

    // A field of a record of base, ours or theirs (slot) in the result's numbering, given that
    // map's numbering.
    [[nodiscard]] static std::int64_t InResult(const Numbering& numbering, ObjectKind kind,
                                               RecordArea area, const ReferenceField& field,
                                               const RecordSlot& slot) {
        const std::int64_t value = fields::ReadField(*field.Info, AreaBytes(slot, area));
        const ObjectKind target = TargetKind(kind, *field.Info, field.DependsOnRecord, slot);
        if (target == NoKind || fields::NamesNoRecord(*field.Info, value) ||
            !Stored(kind, area, slot)) {
            return value;
        }
        const std::vector<std::int32_t>& to = numbering.at(KindIndex(target));
        if (value >= static_cast<std::int64_t>(to.size())) {
            return value;
        }
        const std::int32_t r = to[static_cast<std::size_t>(value)];
        return r < 0 ? field.Info->noRecord : r;
    }

    void Renumber(Side from, ObjectKind kind, RecordSlot& slot) const {
        const Numbering& numbering = from == Side::Ours ? plan_.ResultOfOurs : plan_.ResultOfTheirs;
        for (RecordArea area : {RecordArea::Base, RecordArea::Extra}) {
            for (const ReferenceField& field : ReferenceFields(kind, area)) {
                const std::int64_t value = fields::ReadField(*field.Info, AreaBytes(slot, area));
                const std::int64_t renumbered = InResult(numbering, kind, area, field, slot);
                if (renumbered != value) {
                    fields::WriteField(*field.Info, AreaBytes(slot, area), renumbered);
                }
            }
        }
    }

    // Ours' references it cut as it deleted records the result keeps, in a record theirs left
    // alone, stand as the base has them.
    void RestoreCutReferences(ObjectKind kind, std::int32_t b, RecordSlot& slot) const {
        const RecordSlot& baseSlot = Slot(base_, kind, b);
        for (RecordArea area : {RecordArea::Base, RecordArea::Extra}) {
            for (const ReferenceField& field : ReferenceFields(kind, area)) {
                const std::int64_t value = fields::ReadField(*field.Info, AreaBytes(slot, area));
                if (!fields::NamesNoRecord(*field.Info, value)) {
                    continue;
                }
                const std::int64_t restored =
                    Uncut(Side::Ours, kind, area, field, baseSlot,
                          InResult(plan_.ResultOfBase, kind, area, field, baseSlot), value);
                if (restored != value) {
                    fields::WriteField(*field.Info, AreaBytes(slot, area), restored);
                }
            }
        }
    }

    // A sector's first wall and number of walls are those of the run the plan takes, which
    // stands whole in the result.
    void TakeWallRun(std::int32_t r, RecordSlot& slot) {
        static const FieldInfo& wallptr = *fields::FindField(Sector, RecordArea::Base, "wallptr");
        static const FieldInfo& wallnum = *fields::FindField(Sector, RecordArea::Base, "wallnum");
        const WallRunSource& source = plan_.Runs.at(static_cast<std::size_t>(r));
        const RecordSlot& sideSlot = Slot(SideMap(source.From), Sector, source.Sector);
        const std::vector<std::int32_t>& walls = plan_.ResultOf(source.From, Wall);
        const std::int64_t first = fields::ReadField(wallptr, sideSlot.Base);
        if (first >= 0 && first < static_cast<std::int64_t>(walls.size()) &&
            walls[static_cast<std::size_t>(first)] >= 0) {
            fields::WriteField(wallptr, slot.Base, walls[static_cast<std::size_t>(first)]);
        }
        fields::WriteField(wallnum, slot.Base, fields::ReadField(wallnum, sideSlot.Base));
        if (source.BothChanged) {
            AddReasonConflict(Sector, r, "walls changed on both sides (ours' walls kept)");
        }
    }

    // A side's value of a reference it cut as it deleted the record named, a record the result
    // keeps because the other side changed it: the reference stands as the base has it.
    [[nodiscard]] std::int64_t Uncut(Side side, ObjectKind kind, RecordArea area,
                                     const ReferenceField& field, const RecordSlot& baseSlot,
                                     std::int64_t baseValue, std::int64_t sideValue) const {
        if (!fields::NamesNoRecord(*field.Info, sideValue) ||
            fields::NamesNoRecord(*field.Info, baseValue) || !Stored(kind, area, baseSlot)) {
            return sideValue;
        }
        const ObjectKind target = TargetKind(kind, *field.Info, field.DependsOnRecord, baseSlot);
        if (target == NoKind) {
            return sideValue;
        }
        const std::int64_t named = fields::ReadField(*field.Info, AreaBytes(baseSlot, area));
        const auto& partner =
            (side == Side::Ours ? oursMatching_ : theirsMatching_).Partner.at(KindIndex(target));
        if (named >= static_cast<std::int64_t>(partner.size()) ||
            partner[static_cast<std::size_t>(named)] >= 0) {
            return sideValue;
        }
        return baseValue;
    }

    // What theirs changed in a record both sides hold, field by field: a field changed on one
    // side takes that side's value, on both sides to two values it keeps ours' (a conflict,
    // except for the fields the game rewrites on load, which editors save stale).
    void MergeFields(ObjectKind kind, std::int32_t r, const PlannedRecord& record,
                     RecordSlot& slot) {
        const RecordSlot& baseSlot = Slot(base_, kind, record.Base);
        const RecordSlot& theirsSlot = Slot(theirs_, kind, record.Theirs);
        for (RecordArea area : {RecordArea::Base, RecordArea::Extra}) {
            for (const FieldInfo& field : fields::Catalogue(kind, area)) {
                if (kind == Sector && (field.name == "wallptr" || field.name == "wallnum")) {
                    continue;
                }
                const ReferenceField reference{&field, fields::TargetDependsOnRecord(kind, field)};
                const std::int64_t baseValue =
                    InResult(plan_.ResultOfBase, kind, area, reference, baseSlot);
                const std::int64_t theirsValue =
                    Uncut(Side::Theirs, kind, area, reference, baseSlot, baseValue,
                          InResult(plan_.ResultOfTheirs, kind, area, reference, theirsSlot));
                const std::int64_t oursValue =
                    Uncut(Side::Ours, kind, area, reference, baseSlot, baseValue,
                          fields::ReadField(field, AreaBytes(slot, area)));
                if (theirsValue == baseValue || theirsValue == oursValue) {
                    continue;
                }
                if (oursValue == baseValue) {
                    fields::WriteField(field, AreaBytes(slot, area), theirsValue);
                } else if (!field.rewrittenOnLoad) {
                    AddValueConflict(kind, r, FieldName(kind, area, field), baseValue, oursValue,
                                     theirsValue);
                }
            }
        }
        MergeUncataloguedExtraBytes(kind, r, baseSlot, theirsSlot, slot);
    }

    // An extra record longer than the game's keeps bytes past the catalogue's fields; they
    // merge byte by byte.
    void MergeUncataloguedExtraBytes(ObjectKind kind, std::int32_t r, const RecordSlot& baseSlot,
                                     const RecordSlot& theirsSlot, RecordSlot& slot) {
        for (auto j = static_cast<std::size_t>(fields::AreaSize(kind, RecordArea::Extra));
             j < slot.Extra.size(); ++j) {
            const std::uint8_t baseByte = baseSlot.Extra.at(j);
            const std::uint8_t theirsByte = theirsSlot.Extra.at(j);
            const std::uint8_t oursByte = slot.Extra.at(j);
            if (theirsByte == baseByte || theirsByte == oursByte) {
                continue;
            }
            if (oursByte == baseByte) {
                slot.Extra.at(j) = theirsByte;
            } else {
                AddValueConflict(kind, r,
                                 "x" + std::string(KindName(kind)) + " byte " + std::to_string(j),
                                 baseByte, oursByte, theirsByte);
            }
        }
    }

    static void RewriteAsTheGameLoads(ObjectKind kind, std::int32_t r, RecordSlot& slot) {
        for (RecordArea area : {RecordArea::Base, RecordArea::Extra}) {
            if (!Stored(kind, area, slot)) {
                continue;
            }
            for (const FieldInfo& field : fields::Catalogue(kind, area)) {
                if (field.rewrittenOnLoad) {
                    fields::WriteField(field, AreaBytes(slot, area),
                                       fields::ValueOnLoad(kind, field, r, slot.Extra));
                }
            }
        }
    }

    // A base field by its name, an extra record's after the extra record's ("xsprite rxID").
    static std::string FieldName(ObjectKind kind, RecordArea area, const FieldInfo& field) {
        return area == RecordArea::Base
                   ? std::string(field.name)
                   : "x" + std::string(KindName(kind)) + " " + std::string(field.name);
    }

    void MergeHeader() {
        MapHeader& header = result_->Header;
        const MapHeader& baseHeader = base_.Header;
        const MapHeader& theirsHeader = theirs_.Header;
        MergeValue("StartX", baseHeader.StartX, theirsHeader.StartX, header.StartX);
        MergeValue("StartY", baseHeader.StartY, theirsHeader.StartY, header.StartY);
        MergeValue("StartZ", baseHeader.StartZ, theirsHeader.StartZ, header.StartZ);
        MergeValue("StartAngle", baseHeader.StartAngle, theirsHeader.StartAngle, header.StartAngle);
        MergeValue("StartSector", baseHeader.StartSector, theirsHeader.StartSector,
                   header.StartSector);
        MergeValue("SongId", baseHeader.SongId, theirsHeader.SongId, header.SongId);
        header.MapRevisions = std::max(ours_.Header.MapRevisions, theirsHeader.MapRevisions);
        // The sky is its exponent and its table together.
        if (!SameSky(base_, theirs_) && SameSky(base_, ours_)) {
            header.SkyExponent = theirsHeader.SkyExponent;
            header.TableLength = theirsHeader.TableLength;
            result_->SkyTable = theirs_.SkyTable;
        } else if (!SameSky(base_, theirs_) && !SameSky(ours_, theirs_)) {
            conflicts_.push_back({NoKind, -1, "sky", baseHeader.SkyExponent,
                                  ours_.Header.SkyExponent, theirsHeader.SkyExponent, ""});
        }
        // The bytes the program reads no value from merge byte by byte, so that what an
        // editor keeps there survives too; the values above are written over them.
        for (std::size_t i = 0; i < result_->HeaderBytes.size(); ++i) {
            const std::uint8_t baseByte = base_.HeaderBytes.at(i);
            const std::uint8_t theirsByte = theirs_.HeaderBytes.at(i);
            if (theirsByte != baseByte && ours_.HeaderBytes.at(i) == baseByte) {
                result_->HeaderBytes.at(i) = theirsByte;
            }
        }
    }

    static bool SameSky(const Map& a, const Map& b) {
        return a.Header.SkyExponent == b.Header.SkyExponent &&
               a.Header.TableLength == b.Header.TableLength && a.SkyTable == b.SkyTable;
    }

    template <typename Value>
    void MergeValue(const char* name, Value baseValue, Value theirsValue, Value& result) {
        const Value oursValue = result;
        if (theirsValue == baseValue || theirsValue == oursValue) {
            return;
        }
        if (oursValue == baseValue) {
            result = theirsValue;
            return;
        }
        conflicts_.push_back({NoKind, -1, name, static_cast<std::int64_t>(baseValue),
                              static_cast<std::int64_t>(oursValue),
                              static_cast<std::int64_t>(theirsValue), ""});
    }

    void AddValueConflict(ObjectKind kind, std::int32_t index, std::string_view name,
                          std::int64_t baseValue, std::int64_t oursValue,
                          std::int64_t theirsValue) {
        conflicts_.push_back(
            {kind, index, std::string(name), baseValue, oursValue, theirsValue, ""});
    }
    void AddReasonConflict(ObjectKind kind, std::int32_t index, std::string reason) {
        conflicts_.push_back({kind, index, "", 0, 0, 0, std::move(reason)});
    }

    [[nodiscard]] const Map& SideMap(Side side) const {
        return side == Side::Ours ? ours_ : theirs_;
    }

    const Map& base_;
    const Map& ours_;
    const Map& theirs_;
    const MergePlan& plan_;
    const SideMatching& oursMatching_;
    const SideMatching& theirsMatching_;
    bool oursKeepsNumbers_ = true;
    // Whether a record one side deleted stays, so that references the deletion cut on that
    // side, in records theirs need not have changed, are read again.
    bool keepsADeletedRecord_ = false;
    std::unique_ptr<Map> result_;
    std::vector<Conflict> conflicts_;
};

// One side's map as the result, without conflicts.
MergeResult SideWhole(const Map& side) {
    MergeResult result;
    result.Merged = std::make_unique<Map>(side);
    return result;
}

// Whether a and b write different files, told without writing them: their header counts
// differ, or with as many records a stored record's base bytes do, which the file holds as they
// are, scrambled with a key of the header's.
bool SurelyDifferentFiles(const Map& a, const Map& b) {
    if (a.Header.Counts != b.Header.Counts) {
        return true;
    }
    for (ObjectKind kind : kAllKinds) {
        const KindRecords& aRecords = a.Records(kind);
        const KindRecords& bRecords = b.Records(kind);
        if (aRecords.Count != bRecords.Count) {
            return false;
        }
        const auto length = static_cast<std::size_t>(BaseRecordLength(kind));
        for (std::int32_t k = 0; k < StoredRecordCount(aRecords); ++k) {
            const RecordSlot& aSlot = aRecords.Slots.at(static_cast<std::size_t>(k));
            const RecordSlot& bSlot = bRecords.Slots.at(static_cast<std::size_t>(k));
            if (!std::equal(aSlot.Base.begin(), aSlot.Base.begin() + length, bSlot.Base.begin())) {
                return true;
            }
        }
    }
    return false;
}

bool SameFile(const Map& a, const Map& b) {
    return !SurelyDifferentFiles(a, b) && EncodeMap(a) == EncodeMap(b);
}

bool FitsTheSlots(const MergePlan& plan) {
    return std::ranges::all_of(plan.Records, [](const std::vector<PlannedRecord>& records) {
        return records.size() <= static_cast<std::size_t>(kSlotCapacity);
    });
}

}  // namespace

MergeResult MergeMaps(const Map& base, const Map& ours, const Map& theirs) {
    // A side that left the base as it was takes no part: the other side is the result, as its
    // file, whatever the matching would make of records that are alike.
    if (SameFile(base, ours)) {
        return SideWhole(theirs);
    }
    if (SameFile(base, theirs) || SameFile(ours, theirs)) {
        return SideWhole(ours);
    }
    const SideMatching oursMatching = MatchSide(base, ours);
    const SideMatching theirsMatching = MatchSide(base, theirs);
    const MergePlan plan = PlanMerge(base, ours, theirs, oursMatching, theirsMatching);
    if (!FitsTheSlots(plan)) {
        MergeResult result = SideWhole(ours);
        result.Conflicts.push_back(
            {NoKind, -1, "", 0, 0, 0, "more records than a map holds (ours' map kept)"});
        return result;
    }
    return ThreeWay(base, ours, theirs, plan, oursMatching, theirsMatching).Run();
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
