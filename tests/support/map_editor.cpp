/*
 * Edits a recipe of map records in memory, finding fields by name in the program's field catalogue
 * and storing them bit by bit in the records' raw bytes. Insertion, erasure and reordering first
 * rewrite the references in the recipe through RenumberReferences, while the record list still has
 * its old size, and only then move the records. Splitting walls and deleting sectors build on
 * those steps and set wall counts or pairings themselves where needed. No state is kept between
 * calls, so an index a caller holds may name another record after an edit.
 */
#include "map_editor.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "controller/panel_store.h"
#include "fields/field_catalogue.h"
#include "map/record_view.h"
#include "mapfile/map_decoder.h"
#include "program_kind.h"

namespace testmap {

namespace {

using tessary::fields::FieldInfo;

// A misspelled name throws instead of reading or writing some other bits. The reference returned
// points into the catalogue, not into a copy.
const FieldInfo& FieldNamed(Kind kind, RecordArea area, std::string_view name) {
    for (const FieldInfo& field : tessary::fields::Catalogue(ProgramKind(kind), area)) {
        if (field.name == name) {
            return field;
        }
    }
    throw std::invalid_argument("no field " + std::string(name));
}

// Asking for the extra area changes the record: it grows with zeros to the catalogue's size and
// never shrinks. Don't hold the returned reference across a later resize of the record.
std::vector<std::uint8_t>& AreaOf(Record& record, Kind kind, RecordArea area) {
    if (area == RecordArea::Extra) {
        const auto size = static_cast<std::size_t>(
            tessary::fields::AreaSize(ProgramKind(kind), RecordArea::Extra));
        record.extra.resize(std::max(record.extra.size(), size), 0);
        return record.extra;
    }
    return record.base;
}

// Writes the low bitWidth bits of value at the field's place, lowest bit first.
void WriteBits(std::vector<std::uint8_t>& bytes, const FieldInfo& field, std::int64_t value) {
    // The cast keeps the two's complement bits, so -1 sets every bit of a field, and bits above
    // the width are dropped. A 4-bit field at bit offset 14 given 5 puts 1, 0 in the top two bits
    // of byte 1 and 1, 0 in the lowest two of byte 2; neighbouring bits stay as they were.
    const auto bits = static_cast<std::uint64_t>(value);
    for (std::int32_t bit = 0; bit < field.bitWidth; ++bit) {
        const std::int32_t at = field.bitOffset + bit;
        auto& byte = bytes.at(static_cast<std::size_t>(at / 8));
        const auto mask = static_cast<std::uint8_t>(1U << (at % 8));
        byte = ((bits >> bit) & 1U) != 0 ? static_cast<std::uint8_t>(byte | mask)
                                         : static_cast<std::uint8_t>(byte & ~mask);
    }
}

// The extra index is the last two base bytes, low byte first and signed, so FF FF reads as -1 and
// means no extra record.
bool HasExtra(const Record& record) {
    return static_cast<std::int16_t>(record.base[record.base.size() - 2] |
                                     (record.base.back() << 8)) >= 0;
}

// The kind of record a field of a record names directly, or -1 (extra indices name extra
// records, which follow their owners wherever they go).
int NamedKind(Kind kind, const FieldInfo& field, const Record& record) {
    // The target is looked up with the record's own base bytes, also for a field of the extra
    // area, so the answer is asked for record by record.
    const tessary::ObjectKind named = tessary::fields::RecordKindOf(
        tessary::fields::TargetIn(ProgramKind(kind), field, record.base));
    return named == tessary::NoKind ? -1 : WriterKind(named);
}

void SetOwnReference(Record& record, Kind kind, int index) {
    // Without this test, writing the field would grow extra bytes on a record that has no extra
    // record.
    if (HasExtra(record)) {
        SetField(record, kind, RecordArea::Extra, "reference", index);
    }
}

// The one-sided part of a split: the copy inserted after wall, ending where wall ended.
int SplitOneSide(MapRecipe& recipe, int wall, std::int32_t x, std::int32_t y) {
    const int sector = SectorOfWall(recipe, wall);
    Record copy = recipe.records[kWall].at(static_cast<std::size_t>(wall));
    SetField(copy, kWall, RecordArea::Base, "x", x);
    SetField(copy, kWall, RecordArea::Base, "y", y);
    // With the extra index negative before the insertion, InsertRecord leaves the copy's extra
    // bytes empty.
    SetField(copy, kWall, RecordArea::Base, "extra", -1);
    copy.extra.clear();
    const int created = wall + 1;
    InsertRecord(recipe, kWall, created, copy);
    // The copy was taken before the insertion renumbered the recipe, so its links are out of date
    // and are read again from wall. If wall 5 ended at wall 6, the insertion at 6 turns its point2
    // into 7; the copy takes 7, and only then is wall 5 pointed at 6.
    Set(recipe, kWall, created, "point2", Get(recipe, kWall, wall, "point2"));
    Set(recipe, kWall, created, "nextwall", Get(recipe, kWall, wall, "nextwall"));
    Set(recipe, kWall, created, "nextsector", Get(recipe, kWall, wall, "nextsector"));
    Set(recipe, kWall, wall, "point2", created);
    Set(recipe, kSector, sector, "wallnum", Get(recipe, kSector, sector, "wallnum") + 1);
    return created;
}

}  // namespace

std::int64_t GetField(const Record& record, Kind kind, RecordArea area, std::string_view name) {
    const FieldInfo& field = FieldNamed(kind, area, name);
    return tessary::fields::ReadField(field, area == RecordArea::Base ? record.base : record.extra);
}

void SetField(Record& record, Kind kind, RecordArea area, std::string_view name,
              std::int64_t value) {
    // Writing an extra field leaves the base's extra index alone; while that is negative, WriteMap
    // leaves the extra bytes out of the file.
    WriteBits(AreaOf(record, kind, area), FieldNamed(kind, area, name), value);
}

std::int64_t Get(const MapRecipe& recipe, Kind kind, int index, std::string_view name) {
    // A negative index becomes a huge unsigned one, so at() throws for it as it does for an index
    // past the end.
    return GetField(recipe.records[kind].at(static_cast<std::size_t>(index)), kind,
                    RecordArea::Base, name);
}

void Set(MapRecipe& recipe, Kind kind, int index, std::string_view name, std::int64_t value) {
    SetField(recipe.records[kind].at(static_cast<std::size_t>(index)), kind, RecordArea::Base, name,
             value);
}

// Only the revisions, the extra lengths and the records are carried over. The signature, sky
// exponent and other header bytes keep the recipe's defaults, and the counts stay unset so that
// WriteMap takes them from the records.
MapRecipe RecipeOf(std::span<const std::uint8_t> file) {
    auto decoded = std::make_unique<tessary::Map>();
    tessary::MapObserver quiet;
    tessary::DecodeMap(file, *decoded, quiet);
    MapRecipe recipe;
    recipe.revisions = decoded->Header.MapRevisions;
    recipe.extraLengths = decoded->Header.ExtraLengths;
    for (const tessary::ObjectKind kind : tessary::kAllKinds) {
        const tessary::KindRecords& table = decoded->Records(kind);
        const auto length = static_cast<std::size_t>(kRecordLength.at(KindIndex(kind)));
        // The header may give a longer extra length than a slot has room for; the limit keeps the
        // copy below inside the slot.
        const auto extraLength =
            std::min<std::size_t>(decoded->Header.ExtraLength(kind), tessary::kExtraAreaSize);
        for (std::int32_t i = 0; i < tessary::StoredRecordCount(table); ++i) {
            const tessary::RecordSlot& slot = table.Slots.at(static_cast<std::size_t>(i));
            Record record;
            record.base.assign(slot.Base.begin(),
                               slot.Base.begin() + static_cast<std::ptrdiff_t>(length));
            if (tessary::HasExtraRecord(slot, static_cast<std::int32_t>(length))) {
                record.extra.assign(slot.Extra.begin(),
                                    slot.Extra.begin() + static_cast<std::ptrdiff_t>(extraLength));
            }
            recipe.records.at(KindIndex(kind)).push_back(std::move(record));
        }
    }
    return recipe;
}

std::unique_ptr<tessary::Map> MapOf(const MapRecipe& recipe) {
    auto map = std::make_unique<tessary::Map>();
    tessary::MapObserver quiet;
    tessary::DecodeMap(WriteMap(recipe), *map, quiet);
    return map;
}

void RenumberReferences(MapRecipe& recipe, Kind kind, int count,
                        const std::function<std::int64_t(std::int64_t)>& newIndex) {
    for (int holder = 0; holder < 3; ++holder) {
        const auto holderKind = static_cast<Kind>(holder);
        for (Record& record : recipe.records[holder]) {
            for (const RecordArea area : {RecordArea::Base, RecordArea::Extra}) {
                // An extra area that isn't in use names nothing, and an empty one would be grown
                // by AreaOf just by being looked at.
                if (area == RecordArea::Extra && (!HasExtra(record) || record.extra.empty())) {
                    continue;
                }
                for (const FieldInfo& field :
                     tessary::fields::Catalogue(ProgramKind(holderKind), area)) {
                    if (NamedKind(holderKind, field, record) != kind) {
                        continue;
                    }
                    std::vector<std::uint8_t>& bytes = AreaOf(record, holderKind, area);
                    const std::int64_t value = tessary::fields::ReadField(field, bytes);
                    // Values from count up name no existing record and stay unchanged.
                    // ReorderRecords depends on this, as its callback looks the value up in a
                    // table of count entries without a bounds check.
                    if (tessary::fields::NamesNoRecord(field, value) || value >= count) {
                        continue;
                    }
                    const std::int64_t renumbered = newIndex(value);
                    WriteBits(bytes, field, renumbered < 0 ? field.noRecord : renumbered);
                }
            }
        }
    }
}

void InsertRecord(MapRecipe& recipe, Kind kind, int index, Record record) {
    auto& records = recipe.records[kind];
    // Inserting at 3 among 10 records moves references 3 to 9 up to 4 to 10. The new record isn't
    // in the recipe yet, so apart from its own reference its fields are stored as the caller gave
    // them.
    RenumberReferences(recipe, kind, static_cast<int>(records.size()),
                       [index](std::int64_t old) { return old >= index ? old + 1 : old; });
    SetOwnReference(record, kind, index);
    records.insert(records.begin() + index, std::move(record));
}

void EraseRecord(MapRecipe& recipe, Kind kind, int index) {
    auto& records = recipe.records[kind];
    // Erasing record 3 turns a reference to 3 into no record and 4 into 3, while 2 stays. This
    // must come before the erasure, so that the count still covers the last record.
    RenumberReferences(recipe, kind, static_cast<int>(records.size()), [index](std::int64_t old) {
        return old == index ? -1 : old > index ? old - 1 : old;
    });
    records.erase(records.begin() + index);
}

void ReorderRecords(MapRecipe& recipe, Kind kind, const std::vector<int>& order) {
    auto& records = recipe.records[kind];
    // Inverts order: {2, 0, 1} sends old record 2 to 0, 0 to 1 and 1 to 2. A record left out of
    // order keeps -1, so it is dropped and references to it name no record; an index out of range
    // throws before the recipe changes.
    std::vector<std::int64_t> newIndexOf(records.size(), -1);
    for (std::size_t k = 0; k < order.size(); ++k) {
        newIndexOf.at(static_cast<std::size_t>(order[k])) = static_cast<std::int64_t>(k);
    }
    RenumberReferences(recipe, kind, static_cast<int>(records.size()),
                       [&](std::int64_t old) { return newIndexOf[static_cast<std::size_t>(old)]; });
    std::vector<Record> reordered;
    reordered.reserve(order.size());
    for (const int old : order) {
        // Copying leaves the old record whole, so an index listed twice gives two full records;
        // references then follow the later one.
        reordered.push_back(records.at(static_cast<std::size_t>(old)));
    }
    records = std::move(reordered);
}

void SwapRecords(MapRecipe& recipe, Kind kind, int first, int second) {
    // Starts from the order that changes nothing and exchanges two entries; a bad index throws
    // here, before the recipe is touched.
    std::vector<int> order(recipe.records[kind].size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        order[k] = static_cast<int>(k);
    }
    std::swap(order.at(static_cast<std::size_t>(first)),
              order.at(static_cast<std::size_t>(second)));
    ReorderRecords(recipe, kind, order);
}

int SectorOfWall(const MapRecipe& recipe, int wall) {
    for (int sector = 0; sector < static_cast<int>(recipe.records[kSector].size()); ++sector) {
        const std::int64_t first = Get(recipe, kSector, sector, "wallptr");
        // The range is half open: wallptr 4 with wallnum 4 holds walls 4 to 7, and a sector
        // without walls holds none.
        if (wall >= first && wall < first + Get(recipe, kSector, sector, "wallnum")) {
            return sector;
        }
    }
    return -1;
}

int SplitWall(MapRecipe& recipe, int wall, std::int32_t x, std::int32_t y) {
    int created = SplitOneSide(recipe, wall, x, y);
    // Read after the first split, so the partner's index already allows for the inserted wall.
    // Splitting wall 5 with partner 12 creates 6 and finds the partner at 13.
    const auto other = static_cast<int>(Get(recipe, kWall, wall, "nextwall"));
    if (other < 0) {
        return created;
    }
    // wall runs P1 -> M and created M -> P2; other runs P2 -> M and its copy M -> P1.
    const int otherCopy = SplitOneSide(recipe, other, x, y);
    // The second insertion moves every wall from otherCopy on up by one. Splitting wall 12 with
    // partner 5 first creates 13, then the copy at 6 moves the two halves to 13 and 14.
    const auto follow = [otherCopy](int index) { return index >= otherCopy ? index + 1 : index; };
    wall = follow(wall);
    created = follow(created);
    const int otherNow = other < otherCopy ? other : other + 1;
    // The halves pair crosswise because the two sides run in opposite directions: with wall 5 and
    // partner 12, 5 pairs with 14 and 6 with 13.
    Set(recipe, kWall, wall, "nextwall", otherCopy);
    Set(recipe, kWall, otherCopy, "nextwall", wall);
    Set(recipe, kWall, created, "nextwall", otherNow);
    Set(recipe, kWall, otherNow, "nextwall", created);
    return created;
}

int AppendSector(MapRecipe& recipe, Record sector,
                 const std::vector<std::array<std::int32_t, 2>>& points,
                 const Record& wallTemplate) {
    const auto first = static_cast<int>(recipe.records[kWall].size());
    const auto count = static_cast<int>(points.size());
    const auto index = static_cast<int>(recipe.records[kSector].size());
    // Made apart and appended at the end: the template may be one of the recipe's walls.
    std::vector<Record> walls;
    walls.reserve(points.size());
    for (int k = 0; k < count; ++k) {
        Record wall = wallTemplate;
        SetField(wall, kWall, RecordArea::Base, "x", points[static_cast<std::size_t>(k)][0]);
        SetField(wall, kWall, RecordArea::Base, "y", points[static_cast<std::size_t>(k)][1]);
        // The remainder closes the loop: four walls from 20 on get point2 21, 22, 23 and 20.
        SetField(wall, kWall, RecordArea::Base, "point2", first + (k + 1) % count);
        SetField(wall, kWall, RecordArea::Base, "nextwall", -1);
        SetField(wall, kWall, RecordArea::Base, "nextsector", -1);
        SetOwnReference(wall, kWall, first + k);
        walls.push_back(std::move(wall));
    }
    // Adding at the end moves no existing record, so no reference needs renumbering.
    std::ranges::move(walls, std::back_inserter(recipe.records[kWall]));
    SetField(sector, kSector, RecordArea::Base, "wallptr", first);
    SetField(sector, kSector, RecordArea::Base, "wallnum", count);
    SetOwnReference(sector, kSector, index);
    recipe.records[kSector].push_back(std::move(sector));
    return index;
}

void EraseSector(MapRecipe& recipe, int sector) {
    // Both values are read before the loop, because erasing the first wall rewrites the sector's
    // own wallptr.
    const auto first = static_cast<int>(Get(recipe, kSector, sector, "wallptr"));
    const auto count = static_cast<int>(Get(recipe, kSector, sector, "wallnum"));
    // Going from the last wall down keeps the indices still to be erased valid. The sector goes
    // last; its erasure clears the nextsector of walls that faced it.
    for (int wall = first + count - 1; wall >= first; --wall) {
        EraseRecord(recipe, kWall, wall);
    }
    EraseRecord(recipe, kSector, sector);
}

}  // namespace testmap
