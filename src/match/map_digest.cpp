#include "match/map_digest.h"

#include <algorithm>
#include <cstring>

#include "match/hash_mix.h"
#include "store/record_view.h"

namespace tessary::match {

namespace {

using fields::RecordArea;

constexpr std::uint64_t kWithoutExtra = 0x5EC7;
constexpr std::uint64_t kWithExtra = 0xE47A;

std::size_t AreaIndex(RecordArea area) {
    return area == RecordArea::Base ? 0 : 1;
}

}  // namespace

// Words are read in the host's byte order on both sides of the AND: they only ever feed a hash
// or an equality test, never a value.
MapDigest::PlainMask::PlainMask(const AreaLayout& area, RecordArea which,
                                std::span<const ReferenceField> references) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(area.Size), 0xFF);
    for (const ReferenceField& reference : references) {
        if (reference.Area != which) {
            continue;
        }
        const fields::FieldInfo& field = *reference.Field;
        for (std::int32_t bit = field.bitOffset; bit < field.bitOffset + field.bitWidth; ++bit) {
            if (bit / 8 < area.Size) {
                bytes[static_cast<std::size_t>(bit / 8)] &=
                    static_cast<std::uint8_t>(~(1U << (bit % 8)));
            }
        }
    }
    words_.assign((bytes.size() + 7) / 8, 0);
    for (std::size_t word = 0; word < words_.size(); ++word) {
        const std::size_t start = word * 8;
        std::memcpy(&words_[word], bytes.data() + start,
                    std::min<std::size_t>(8, bytes.size() - start));
    }
}

std::uint64_t MapDigest::PlainMask::Word(std::span<const std::uint8_t> bytes,
                                         std::size_t word) const {
    std::uint64_t value = 0;
    const std::size_t start = word * 8;
    std::memcpy(&value, bytes.data() + start, std::min<std::size_t>(8, bytes.size() - start));
    return value & words_[word];
}

std::uint64_t MapDigest::PlainMask::Hash(std::uint64_t hash,
                                         std::span<const std::uint8_t> bytes) const {
    for (std::size_t word = 0; word < words_.size(); ++word) {
        hash = MixHash(hash, Word(bytes, word));
    }
    return hash;
}

bool MapDigest::PlainMask::Same(std::span<const std::uint8_t> first,
                                std::span<const std::uint8_t> second) const {
    for (std::size_t word = 0; word < words_.size(); ++word) {
        if (Word(first, word) != Word(second, word)) {
            return false;
        }
    }
    return true;
}

std::int32_t KindDigest::OwnerOf(std::int64_t extraIndex) const {
    const auto found = std::ranges::lower_bound(
        Owners, extraIndex, {}, [](const std::array<std::int32_t, 2>& owner) { return owner[0]; });
    return found != Owners.end() && (*found)[0] == extraIndex ? (*found)[1] : -1;
}

MapDigest::MapDigest(const PanelStore& store, const RecordLayouts& layouts,
                     const ReferenceFieldLists& referenceLists)
    : store_(store), layouts_(layouts), references_(referenceLists) {
    // What a reference names depends on the counts and extra records of every kind, so the
    // references are resolved once all kinds are read.
    std::array<std::vector<fields::FieldTarget>, kKindCount> targets;
    for (const ObjectKind kind : kAllKinds) {
        const auto at = static_cast<std::size_t>(kind);
        const KindLayout& layout = layouts_[at];
        const std::vector<ReferenceField>& references = references_[at];
        masks_[at] = {PlainMask(layout.Base, RecordArea::Base, references),
                      PlainMask(layout.Extra, RecordArea::Extra, references)};
        const KindTable& table = store.Table(kind);
        KindDigest& digest = kinds_[at];
        digest.Count = StoredRecordCount(table);
        digest.ReferenceCount = references.size();
        const auto count = static_cast<std::size_t>(digest.Count);
        digest.Plain.resize(count);
        digest.ExtraIndex.resize(count);
        digest.References.resize(count * references.size());
        targets[at].assign(count * references.size(), fields::FieldTarget::None);
        for (std::int32_t record = 0; record < digest.Count; ++record) {
            const auto row = static_cast<std::size_t>(record);
            const std::int16_t extraIndex = ExtraIndexOf(table.Slots[row], layout.Base.Size);
            digest.ExtraIndex[row] = extraIndex;
            std::uint64_t hash = masks_[at][0].Hash(0, AreaBytes(kind, RecordArea::Base, record));
            if (extraIndex >= 0) {
                hash = masks_[at][1].Hash(MixHash(hash, kWithExtra),
                                          AreaBytes(kind, RecordArea::Extra, record));
                digest.Owners.push_back({extraIndex, record});
            } else {
                hash = MixHash(hash, kWithoutExtra);
            }
            digest.Plain[row] = hash;
            const auto base = AreaBytes(kind, RecordArea::Base, record);
            for (std::size_t slot = 0; slot < references.size(); ++slot) {
                const ReferenceField& reference = references[slot];
                if (reference.Area == RecordArea::Extra && extraIndex < 0) {
                    continue;
                }
                const std::size_t cell = row * references.size() + slot;
                digest.References[cell] =
                    fields::ReadField(*reference.Field, AreaBytes(kind, reference.Area, record));
                targets[at][cell] = TargetIn(kind, reference, base);
            }
        }
        std::ranges::sort(digest.Owners);
    }
    for (const ObjectKind kind : kAllKinds) {
        const auto at = static_cast<std::size_t>(kind);
        KindDigest& digest = kinds_[at];
        digest.Named.resize(targets[at].size());
        for (std::int32_t record = 0; record < digest.Count; ++record) {
            for (std::size_t slot = 0; slot < digest.ReferenceCount; ++slot) {
                const std::size_t cell =
                    static_cast<std::size_t>(record) * digest.ReferenceCount + slot;
                digest.Named[cell] = Resolve(kind, record, slot, targets[at][cell]);
            }
        }
    }
}

NamedRecord MapDigest::Resolve(ObjectKind kind, std::int32_t record, std::size_t slot,
                               fields::FieldTarget named) const {
    const ReferenceField& reference = References(kind)[slot];
    const KindDigest& holder = Kind(kind);
    if (reference.Area == RecordArea::Extra && !holder.HasExtra(record)) {
        return {NamedRecord::What::Absent, NoKind, -1};
    }
    const ObjectKind target = TargetKind(named);
    if (target == NoKind) {
        return {NamedRecord::What::Value, NoKind, -1};
    }
    const std::int64_t value = holder.Reference(record, slot);
    std::int32_t index = -1;
    if (NamesExtraRecord(named)) {
        // A record's extra index names the extra record stored right after it, whichever
        // record may claim the same index.
        if (target == kind && value >= 0 &&
            value == holder.ExtraIndex[static_cast<std::size_t>(record)]) {
            return {NamedRecord::What::Self, kind, record};
        }
        index = Kind(target).OwnerOf(value);
    } else if (value >= 0 && value < Kind(target).Count) {
        index = static_cast<std::int32_t>(value);
    }
    if (index < 0) {
        return {NamedRecord::What::Value, NoKind, -1};
    }
    if (target == kind && index == record) {
        return {NamedRecord::What::Self, kind, record};
    }
    return {NamedRecord::What::Record, target, index};
}

std::span<const std::uint8_t> MapDigest::AreaBytes(ObjectKind kind, RecordArea area,
                                                   std::int32_t record) const {
    const RecordSlot& slot = store_.Table(kind).Slots.at(static_cast<std::size_t>(record));
    const auto size = static_cast<std::size_t>(Layout(kind).Area(area).Size);
    return area == RecordArea::Base ? std::span<const std::uint8_t>(slot.Base).first(size)
                                    : std::span<const std::uint8_t>(slot.Extra).first(size);
}

bool MapDigest::SamePlain(ObjectKind kind, std::int32_t a, const MapDigest& other,
                          std::int32_t b) const {
    const auto at = static_cast<std::size_t>(kind);
    const bool hasExtra = Kind(kind).HasExtra(a);
    if (hasExtra != other.Kind(kind).HasExtra(b)) {
        return false;
    }
    for (const RecordArea area : {RecordArea::Base, RecordArea::Extra}) {
        if (area == RecordArea::Extra && !hasExtra) {
            break;
        }
        if (!masks_[at][AreaIndex(area)].Same(AreaBytes(kind, area, a),
                                              other.AreaBytes(kind, area, b))) {
            return false;
        }
    }
    return true;
}

}  // namespace tessary::match
