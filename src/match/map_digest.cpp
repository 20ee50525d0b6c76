#include "match/map_digest.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "map/record_view.h"
#include "match/fingerprint.h"
#include "match/hash_mix.h"
#include "match/reference_token_bits.h"

namespace tessary::match {

namespace {

using fields::RecordArea;

constexpr std::uint64_t kWithoutExtra = 0x5EC7;
constexpr std::uint64_t kWithExtra = 0xE47A;

// Sets the bits of the slot that area's fields cover, then clears those of reference fields
// and of fields the reading does not compare.
void MarkArea(SlotWords& mask, const AreaReading& reading, RecordArea area,
              std::span<const ReferenceField> references) {
    std::array<std::uint8_t, sizeof(RecordSlot)> bytes{};
    const std::size_t start = area == RecordArea::Base ? 0 : kBaseAreaSize;
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(start), reading.Size, 0xFF);
    const auto clear = [&](const fields::FieldInfo& field) {
        for (std::int32_t bit = field.bitOffset; bit < field.bitOffset + field.bitWidth; ++bit) {
            if (bit / 8 < reading.Size) {
                bytes[start + static_cast<std::size_t>(bit / 8)] &=
                    static_cast<std::uint8_t>(~(1U << (bit % 8)));
            }
        }
    };
    for (const ReferenceField& reference : references) {
        if (reference.Area == area) {
            clear(*reference.Field);
        }
    }
    for (const fields::FieldInfo& field : reading.Fields) {
        if (!reading.Compares(field)) {
            clear(field);
        }
    }
    for (std::size_t word = 0; word < kSlotWords; ++word) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, bytes.data() + word * 8, sizeof bits);
        mask[word] |= bits;
    }
}

// A hash of the slot's words under mask, of which only the first words may be other than 0.
// Each word is multiplied by its own odd factor and the products summed, so the words do not
// wait for each other, and two slots that differ in one word always hash apart; the sum is
// mixed once at the end. A word the mask clears adds nothing, so the words past the last it
// keeps are not read.
std::uint64_t HashWords(const RecordSlot& slot, const SlotWords& mask, std::size_t words,
                        std::uint64_t seed) {
    std::uint64_t sum = 0;
    for (std::size_t word = 0; word < words; ++word) {
        sum += (SlotWord(slot, word) & mask[word]) * kLaneFactors[word];
    }
    return MixHash(seed, sum);
}

// How many of the mask's first words hold all the bits it keeps.
std::size_t WordsKept(const SlotWords& mask) {
    const auto last = std::ranges::find_if(mask.rbegin(), mask.rend(),
                                           [](std::uint64_t word) { return word != 0; });
    return static_cast<std::size_t>(mask.rend() - last);
}

}  // namespace

std::int32_t KindDigest::OwnerOf(std::int64_t extraIndex) const {
    return extraIndex >= 0 && std::cmp_less(extraIndex, OwnerByExtraIndex.size())
               ? OwnerByExtraIndex[static_cast<std::size_t>(extraIndex)]
               : -1;
}

namespace {

// What the matcher needs of a reference field to read and resolve it in every record.
struct ReferenceSlot {
    const fields::FieldInfo* Field = nullptr;
    // The field as placed in the slot's bytes: its bit offset counted from the base area's
    // start, so that every reference reads from one span. The catalogue's fields end inside
    // their areas, so the bytes past an area never reach a value.
    SlotField InSlot;
    bool InExtra = false;
    // Only a marker sprite's owner and a sector's marker1 may name other than their field
    // says; every other reference's target is read once, not once a record.
    bool DependsOnRecord = false;
    // What the field's target names, read once: the kind of its records, and whether it names
    // an extra record through its owner.
    ObjectKind TargetKind = NoKind;
    bool NamesExtra = false;
};

std::vector<ReferenceSlot> SlotsOf(ObjectKind kind, std::span<const ReferenceField> references) {
    std::vector<ReferenceSlot> slots;
    for (const ReferenceField& reference : references) {
        const fields::FieldInfo& field = *reference.Field;
        const SlotField inSlot = PlaceInSlot(
            field.bitOffset + (reference.Area == RecordArea::Extra ? kBaseAreaSize * 8 : 0),
            field.bitWidth, field.isSigned);
        slots.push_back({reference.Field, inSlot, reference.Area == RecordArea::Extra,
                         fields::TargetDependsOnRecord(kind, *reference.Field),
                         TargetKind(reference.Field->target),
                         NamesExtraRecord(reference.Field->target)});
    }
    return slots;
}

}  // namespace

MapDigest::MapDigest(const Map& store, const RecordReadings& readings,
                     const ReferenceFieldLists& referenceLists)
    : store_(store), readings_(readings), references_(referenceLists) {
    // What a reference names depends on the counts and extra records of every kind, so those
    // are read first; then each record is read once, its references resolved as they are read.
    for (const ObjectKind kind : kAllKinds) {
        ReadExtraIndexes(kind);
    }
    for (const ObjectKind kind : kAllKinds) {
        ReadRecords(kind);
    }
}

void MapDigest::ReadExtraIndexes(ObjectKind kind) {
    const auto at = KindIndex(kind);
    const KindRecords& table = store_.Records(kind);
    KindDigest& digest = kinds_[at];
    digest.Count = StoredRecordCount(table);
    const auto count = static_cast<std::size_t>(digest.Count);
    digest.ExtraIndex.resize(count);
    for (std::size_t record = 0; record < count; ++record) {
        const std::int16_t extraIndex = ExtraIndexOf(table.Slots[record], readings_[at].Base.Size);
        digest.ExtraIndex[record] = extraIndex;
        if (extraIndex < 0) {
            continue;
        }
        if (std::cmp_greater_equal(extraIndex, digest.OwnerByExtraIndex.size())) {
            digest.OwnerByExtraIndex.resize(static_cast<std::size_t>(extraIndex) + 1, -1);
        }
        std::int32_t& owner = digest.OwnerByExtraIndex[static_cast<std::size_t>(extraIndex)];
        owner = owner < 0 ? static_cast<std::int32_t>(record) : owner;
    }
}

// What a reference of record that holds value names, given the kind of records the field names
// there (NoKind: none) and whether it names an extra record, as a packed token. Inlined into
// the loop over a kind's references.
[[gnu::always_inline]] inline std::uint64_t MapDigest::TokenOf(ObjectKind kind, std::int32_t record,
                                                               ObjectKind target, bool namesExtra,
                                                               std::int64_t value) const {
    const std::uint64_t noRecord = PackToken(TokenTag::Value, NoKind, value);
    if (target == NoKind) {
        return noRecord;
    }
    const KindDigest& targets = kinds_[static_cast<std::size_t>(target)];
    std::int32_t index = -1;
    if (namesExtra) {
        // A record's extra index names the extra record stored right after it, whichever
        // record may claim the same index.
        if (target == kind && value >= 0 &&
            value == targets.ExtraIndex[static_cast<std::size_t>(record)]) {
            return PackToken(TokenTag::Self, NoKind, 0);
        }
        index = targets.OwnerOf(value);
    } else if (value >= 0 && value < targets.Count) {
        index = static_cast<std::int32_t>(value);
    }
    if (index < 0) {
        return noRecord;
    }
    if (target == kind && index == record) {
        return PackToken(TokenTag::Self, NoKind, 0);
    }
    return PackToken(TokenTag::Record, target, index);
}

void MapDigest::ReadRecords(ObjectKind kind) {
    const auto at = KindIndex(kind);
    const KindReading& reading = readings_[at];
    std::array<PlainBits, 2>& plainBits = plainBits_[at];
    MarkArea(plainBits[0].Mask, reading.Base, RecordArea::Base, references_[at]);
    plainBits[1].Mask = plainBits[0].Mask;
    MarkArea(plainBits[1].Mask, reading.Extra, RecordArea::Extra, references_[at]);
    for (PlainBits& bits : plainBits) {
        bits.Words = WordsKept(bits.Mask);
    }
    std::array<ContentBits, 2>& content = content_[at];
    content[0].AddArea(reading.Base, RecordArea::Base, references_[at]);
    content[1] = content[0];
    content[1].AddArea(reading.Extra, RecordArea::Extra, references_[at]);
    const std::vector<ReferenceSlot> slots = SlotsOf(kind, references_[at]);
    const KindRecords& table = store_.Records(kind);
    KindDigest& digest = kinds_[at];
    digest.ReferenceCount = slots.size();
    digest.BaseReferenceCount =
        static_cast<std::size_t>(std::ranges::count(slots, false, &ReferenceSlot::InExtra));
    const auto count = static_cast<std::size_t>(digest.Count);
    digest.Plain.resize(count);
    digest.Tokens.resize(count * slots.size());
    digest.FixedSum.resize(count);
    digest.Unmatched.resize(count);
    // Counted in locals: the tokens are stored as 64-bit words, which the compiler must assume
    // may be the digest's own counters.
    std::array<bool, kKindCount> namedKinds{};
    std::size_t recordReferences = 0;
    // Most records have no extra record: the extra record's references are absent, the same in
    // each of them.
    constexpr std::uint64_t kAbsent = PackToken(TokenTag::Absent, NoKind, 0);
    const std::size_t baseSlots = digest.BaseReferenceCount;
    std::uint64_t absentSum = 0;
    for (std::size_t reference = baseSlots; reference < slots.size(); ++reference) {
        absentSum += TokenTerm(kAbsent, reference);
    }
    std::uint64_t* token = digest.Tokens.data();
    for (std::size_t record = 0; record < count; ++record) {
        const RecordSlot& slot = table.Slots[record];
        const bool hasExtra = digest.ExtraIndex[record] >= 0;
        const std::uint64_t plain =
            hasExtra ? HashWords(slot, plainBits[1].Mask, plainBits[1].Words, kWithExtra)
                     : HashWords(slot, plainBits[0].Mask, plainBits[0].Words, kWithoutExtra);
        const std::span<const std::uint8_t> bytes = SlotBytes(slot);
        std::uint64_t fixed = 0;
        std::uint64_t unmatched = 0;
        const std::size_t slotsRead = hasExtra ? slots.size() : baseSlots;
        for (std::size_t reference = 0; reference < slotsRead; ++reference, ++token) {
            const ReferenceSlot& read = slots[reference];
            const std::int64_t value = ReadSlotField(slot, read.InSlot);
            ObjectKind target = read.TargetKind;
            bool namesExtra = read.NamesExtra;
            if (fields::NamesNoRecord(*read.Field, value)) {
                target = NoKind;
            } else if (read.DependsOnRecord) {
                const fields::FieldTarget field = fields::TargetIn(kind, *read.Field, bytes);
                target = TargetKind(field);
                namesExtra = NamesExtraRecord(field);
            }
            const std::uint64_t named =
                TokenOf(kind, static_cast<std::int32_t>(record), target, namesExtra, value);
            *token = named;
            if (TagOf(named) == TokenTag::Record) {
                // Without its index: "some record of its kind".
                unmatched += TokenTerm(named & ~kTokenPayloadMask, reference);
                namedKinds[KindIndexOf(named)] = true;
                ++recordReferences;
            } else {
                fixed += TokenTerm(named, reference);
            }
        }
        if (!hasExtra) {
            token = std::fill_n(token, slots.size() - baseSlots, kAbsent);
            fixed += absentSum;
        }
        digest.Plain[record] = plain;
        digest.FixedSum[record] = fixed;
        digest.Unmatched[record] = Fingerprint(plain, fixed + unmatched);
    }
    digest.NamedKinds = namedKinds;
    digest.RecordReferenceCount = recordReferences;
}

NamedRecord KindDigest::ReferenceTarget(ObjectKind kind, std::int32_t record,
                                        std::size_t slot) const {
    const std::uint64_t token = Token(record, slot);
    switch (TagOf(token)) {
        case TokenTag::Self:
            return {NamedRecord::What::Self, kind, record};
        case TokenTag::Absent:
            return {NamedRecord::What::Absent, NoKind, -1};
        case TokenTag::Record:
            return {NamedRecord::What::Record, KindOf(token), IndexOf(token)};
        default:
            return {NamedRecord::What::Value, NoKind, -1};
    }
}

std::span<const std::uint8_t> MapDigest::AreaBytes(ObjectKind kind, RecordArea area,
                                                   std::int32_t record) const {
    const RecordSlot& slot = store_.Records(kind).Slots.at(static_cast<std::size_t>(record));
    const auto size = static_cast<std::size_t>(Reading(kind).Area(area).Size);
    return area == RecordArea::Base ? std::span<const std::uint8_t>(slot.Base).first(size)
                                    : std::span<const std::uint8_t>(slot.Extra).first(size);
}

bool MapDigest::SamePlain(ObjectKind kind, std::int32_t a, const MapDigest& other,
                          std::int32_t b) const {
    const bool hasExtra = Kind(kind).HasExtra(a);
    if (hasExtra != other.Kind(kind).HasExtra(b)) {
        return false;
    }
    const PlainBits& bits = plainBits_[KindIndex(kind)][hasExtra ? 1 : 0];
    const RecordSlot& slotA = store_.Records(kind).Slots[static_cast<std::size_t>(a)];
    const RecordSlot& slotB = other.store_.Records(kind).Slots[static_cast<std::size_t>(b)];
    std::uint64_t differing = 0;
    // Unrolled over every word: the report asks this of every pair the matching makes, and
    // the fixed loop is quicker than one that stops at the last word kept.
#pragma GCC unroll 16
    for (std::size_t word = 0; word < kSlotWords; ++word) {
        differing |= (SlotWord(slotA, word) ^ SlotWord(slotB, word)) & bits.Mask[word];
    }
    return differing == 0;
}

}  // namespace tessary::match

namespace tessary::match {

ContentCounts MapDigest::CompareContent(ObjectKind kind, std::int32_t a, const MapDigest& other,
                                        std::int32_t b) const {
    const bool bothHaveExtra = Kind(kind).HasExtra(a) && other.Kind(kind).HasExtra(b);
    return content_[KindIndex(kind)][bothHaveExtra ? 1 : 0].Count(
        store_.Records(kind).Slots[static_cast<std::size_t>(a)],
        other.store_.Records(kind).Slots[static_cast<std::size_t>(b)]);
}

}  // namespace tessary::match
