/*
 * Resolves the names of the fields the checks use into Field handles and keeps them for the whole
 * run. Each accessor fills a function-local static on its first call, so later calls cost no
 * lookup, and a name the catalogue lacks throws std::logic_error from that first call. FieldsRead
 * joins a kind's own fields with those all kinds share, and the MapFields constructor passes the
 * result to ReadColumns to fill these columns up front.
 */
#include "fields/record_fields.h"

#include <array>
#include <vector>

namespace tessary::fields {

namespace {

Field Base(ObjectKind kind, std::string_view name) {
    return FieldOf(kind, RecordArea::Base, name);
}

Field Extra(ObjectKind kind, std::string_view name) {
    return FieldOf(kind, RecordArea::Extra, name);
}

}  // namespace

const SectorFields& Sectors() {
    // A member left out of this list would compile but keep a null info and place 0, the place of
    // the catalogue's first field. The initialisers must follow the order in which the struct
    // declares its members.
    static const SectorFields fields{
        .wallptr = Base(Sector, "wallptr"),
        .wallnum = Base(Sector, "wallnum"),
        .ceilingstat = Base(Sector, "ceilingstat"),
        .floorstat = Base(Sector, "floorstat"),
        .ceilingheinum = Base(Sector, "ceilingheinum"),
        .floorheinum = Base(Sector, "floorheinum"),
        .type = Base(Sector, "type"),
        .marker0 = Extra(Sector, "marker0"),
        .marker1 = Extra(Sector, "marker1"),
    };
    return fields;
}

const WallFields& Walls() {
    static const WallFields fields{
        .x = Base(Wall, "x"),
        .y = Base(Wall, "y"),
        .point2 = Base(Wall, "point2"),
        .nextwall = Base(Wall, "nextwall"),
        .nextsector = Base(Wall, "nextsector"),
    };
    return fields;
}

const SpriteFields& Sprites() {
    static const SpriteFields fields{
        .x = Base(Sprite, "x"),
        .y = Base(Sprite, "y"),
        .cstat = Base(Sprite, "cstat"),
        .picnum = Base(Sprite, "picnum"),
        .sectnum = Base(Sprite, "sectnum"),
        .statnum = Base(Sprite, "statnum"),
        .owner = Base(Sprite, "owner"),
        .index = Base(Sprite, "index"),
        .type = Base(Sprite, "type"),
    };
    return fields;
}

namespace {

// A field every kind has, in each kind's area.
using FieldPerKind = std::array<Field, kKindCount>;

// The order here must match KindIndex, by which the accessors below pick their entry. The name has
// to exist in that area for all three kinds, or the lookup throws.
FieldPerKind OfEveryKind(RecordArea area, std::string_view name) {
    return {FieldOf(Sector, area, name), FieldOf(Wall, area, name), FieldOf(Sprite, area, name)};
}

}  // namespace

const Field& ExtraIndexField(ObjectKind kind) {
    // The first call for one kind looks up the field for all three.
    static const FieldPerKind fields = OfEveryKind(RecordArea::Base, "extra");
    return fields.at(KindIndex(kind));
}

const Field& ReferenceField(ObjectKind kind) {
    static const FieldPerKind fields = OfEveryKind(RecordArea::Extra, "reference");
    return fields.at(KindIndex(kind));
}

const Field& BusyField(ObjectKind kind) {
    static const FieldPerKind fields = OfEveryKind(RecordArea::Extra, "busy");
    return fields.at(KindIndex(kind));
}

const Field& StateField(ObjectKind kind) {
    static const FieldPerKind fields = OfEveryKind(RecordArea::Extra, "state");
    return fields.at(KindIndex(kind));
}

// All fields returned belong to the one kind, as ReadColumns needs: it takes a single kind's
// records for the whole list. A field added to a struct but not here still works, but its column
// is read only when first asked for.
std::vector<Field> FieldsRead(ObjectKind kind) {
    // The shared four come first, so a sector yields 4 + 9 = 13 fields, a wall 4 + 5 = 9 and a
    // sprite 4 + 9 = 13.
    std::vector<Field> read = {ExtraIndexField(kind), ReferenceField(kind), BusyField(kind),
                               StateField(kind)};
    switch (kind) {
        case Sector: {
            const SectorFields& f = Sectors();
            read.insert(read.end(), {f.wallptr, f.wallnum, f.ceilingstat, f.floorstat,
                                     f.ceilingheinum, f.floorheinum, f.type, f.marker0, f.marker1});
            break;
        }
        case Wall: {
            const WallFields& f = Walls();
            read.insert(read.end(), {f.x, f.y, f.point2, f.nextwall, f.nextsector});
            break;
        }
        case Sprite: {
            const SpriteFields& f = Sprites();
            read.insert(read.end(), {f.x, f.y, f.cstat, f.picnum, f.sectnum, f.statnum, f.owner,
                                     f.index, f.type});
            break;
        }
        case NoKind:
            break;
    }
    return read;
}

}  // namespace tessary::fields
