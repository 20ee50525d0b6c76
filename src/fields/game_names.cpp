/*
 * Turns a field's raw number into words: one name for a value from a list, such as a sprite's
 * type, or the joined names of the bits set in a flag field. The tables of names come first, and
 * kNamedFields ties each to a kind and a base-record field. GameValueName resolves those rows to
 * catalogue entries on its first call, finds the caller's field among them by address and reads
 * that row's table. An empty string means there is nothing to say: the field has no names here,
 * the value is not listed, or no flag is set.
 */
#include "fields/game_names.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

namespace tessary::fields {

namespace {

// A row of a value table, searched from the front for an exact match, so of two rows with the same
// value the first would win. A number has meaning only within its table: 10 is "lower water" as a
// sprite type but "marker" as a status.
struct NamedValue {
    std::int64_t value;
    std::string_view name;
};

struct NamedBit {
    // The bit's position, not its mask: 6 stands for the value 64.
    int bit;
    std::string_view name;
};

// The types of sprites a map places, from the SPRITE TYPES enumeration of NBlood's
// source/blood/src/common.h (Raze: source/games/blood/src/common.h), named as its constants
// read: kMarkerSPStart is "player start", kDudeCultistTommy "cultist with tommy gun". The
// missiles (300-317) exist only while the game runs and are left out.
constexpr auto kSpriteTypes = std::to_array<NamedValue>({
    {0, "decoration"},
    {1, "player start"},
    {2, "bloodbath start"},
    {3, "off marker"},
    {4, "on marker"},
    {5, "axis marker"},
    {6, "lower link"},
    {7, "upper link"},
    {8, "warp destination"},
    {9, "upper water"},
    {10, "lower water"},
    {11, "upper stack"},
    {12, "lower stack"},
    {13, "upper goo"},
    {14, "lower goo"},
    {15, "path marker"},
    {18, "dude spawn"},
    {19, "earthquake"},
    {20, "toggle switch"},
    {21, "one-way switch"},
    {22, "combination switch"},
    {23, "padlock"},
    {30, "torch"},
    {32, "candle"},
    {41, "sawed-off"},
    {42, "tommy gun"},
    {44, "voodoo doll"},
    {50, "life leech"},
    {67, "a few shotgun shells"},
    {69, "a few tommy gun bullets"},
    {70, "voodoo doll ammo"},
    {100, "skull key"},
    {101, "eye key"},
    {102, "fire key"},
    {103, "dagger key"},
    {104, "spider key"},
    {105, "moon key"},
    {106, "key 7"},
    {107, "doctor's bag"},
    {108, "medicine pouch"},
    {109, "life essence"},
    {110, "life seed"},
    {111, "red potion"},
    {112, "feather fall"},
    {113, "shadow cloak"},
    {114, "death mask"},
    {115, "jump boots"},
    {117, "guns akimbo"},
    {118, "diving suit"},
    {119, "gas mask"},
    {121, "crystal ball"},
    {124, "reflective shots"},
    {125, "beast vision"},
    {128, "delirium shroom"},
    {139, "asbestos armor"},
    {140, "basic armor"},
    {141, "body armor"},
    {142, "fire armor"},
    {143, "spirit armor"},
    {144, "super armor"},
    {145, "flag A base"},
    {146, "flag B base"},
    {147, "flag A"},
    {148, "flag B"},
    {201, "cultist with tommy gun"},
    {202, "cultist with shotgun"},
    {203, "axe zombie"},
    {204, "butcher"},
    {205, "buried axe zombie"},
    {206, "flesh gargoyle"},
    {207, "stone gargoyle"},
    {208, "flesh gargoyle statue"},
    {209, "stone gargoyle statue"},
    {210, "phantasm"},
    {211, "hell hound"},
    {212, "hand"},
    {213, "brown spider"},
    {214, "red spider"},
    {215, "black spider"},
    {216, "mother spider"},
    {217, "gill beast"},
    {218, "bone eel"},
    {219, "bat"},
    {220, "rat"},
    {221, "green pod"},
    {222, "green tentacle"},
    {223, "fire pod"},
    {224, "fire tentacle"},
    {225, "mother pod"},
    {226, "mother tentacle"},
    {227, "two-headed cerberus"},
    {228, "one-headed cerberus"},
    {229, "Tchernobog"},
    {230, "prone cultist with tommy gun"},
    {231, "player 1"},
    {232, "player 2"},
    {233, "player 3"},
    {234, "player 4"},
    {235, "player 5"},
    {236, "player 6"},
    {237, "player 7"},
    {238, "player 8"},
    {239, "burning innocent"},
    {240, "burning cultist"},
    {241, "burning axe zombie"},
    {242, "burning butcher"},
    {243, "reserved cultist"},
    {244, "lying axe zombie"},
    {245, "innocent"},
    {246, "prone cultist with shotgun"},
    {247, "cultist with tesla cannon"},
    {248, "cultist with TNT"},
    {249, "beast cultist"},
    {250, "tiny Caleb"},
    {251, "beast"},
    {252, "burning tiny Caleb"},
    {253, "burning beast"},
    {400, "TNT barrel"},
    {401, "armed proximity bomb"},
    {402, "armed remote bomb"},
    {405, "crate face"},
    {406, "glass window"},
    {407, "fluorescent light"},
    {408, "wall crack"},
    {410, "spider web"},
    {411, "metal grate"},
    {412, "flammable tree"},
    {413, "machine gun trap"},
    {414, "falling rock"},
    {415, "kickable pail"},
    {416, "object that gibs"},
    {417, "object that explodes"},
    {418, "armed TNT stick"},
    {419, "armed TNT bundle"},
    {420, "armed spray can"},
    {421, "bone"},
    {423, "water drip"},
    {424, "blood drip"},
    {425, "blood bits"},
    {426, "blood chunks"},
    {427, "zombie head"},
    {428, "napalm ball"},
    {429, "fire pod's ball"},
    {430, "green pod's ball"},
    {431, "dropped life leech"},
    {432, "voodoo head"},
    {452, "flame trap"},
    {454, "circular saw"},
    {456, "switchable zap trap"},
    {459, "exploder"},
    {700, "trigger generator"},
    {701, "water drip generator"},
    {702, "blood drip generator"},
    {703, "fireball generator"},
    {704, "ecto skull generator"},
    {705, "dart generator"},
    {706, "bubble generator"},
    {707, "bubbles generator"},
    {708, "sound generator"},
    {709, "sector sound"},
    {711, "player sound"},
});

// The same file's SECTOR TYPES; 0 is a sector without a type.
constexpr auto kSectorTypes = std::to_array<NamedValue>({
    {600, "z motion"},
    {602, "z motion by sprite"},
    {604, "teleport"},
    {612, "path"},
    {613, "rotate step"},
    {614, "slide marked"},
    {615, "rotate marked"},
    {616, "slide"},
    {617, "rotate"},
    {618, "damage"},
    {619, "counter"},
});

// Its WALL TYPES, and the switches, which the game's wall triggers take as wall types too.
constexpr auto kWallTypes = std::to_array<NamedValue>({
    {20, "toggle switch"},
    {21, "one-way switch"},
    {22, "combination switch"},
    {23, "padlock"},
    {501, "stack"},
    {511, "gib"},
});

// Its STATNUMS, the status lists a sprite is kept in.
constexpr auto kStatuses = std::to_array<NamedValue>({
    {0, "decoration"},
    {1, "effect"},
    {2, "explosion"},
    {3, "item"},
    {4, "thing"},
    {5, "projectile"},
    {6, "dude"},
    {7, "inactive dude"},
    {8, "respawn"},
    {9, "purge"},
    {10, "marker"},
    {11, "trap"},
    {12, "ambience"},
    {13, "spare"},
    {14, "flare"},
    {15, "debris"},
    {16, "path marker"},
    {1024, "free"},
});

// The Build engine's cstat bits, as the comments of its build.h describe them (NBlood:
// source/build/include/build.h): a sprite's, then a wall's.
constexpr auto kSpriteBits = std::to_array<NamedBit>({
    {0, "blocking"},
    {1, "translucent"},
    {2, "x-flipped"},
    {3, "y-flipped"},
    {4, "wall-aligned"},
    {5, "floor-aligned"},
    {6, "one-sided"},
    {7, "centred"},
    {8, "hitscan"},
    {9, "translucence reversed"},
    {15, "invisible"},
});

// Kept apart from the sprite's bits because the same position differs in meaning: 64 is
// "one-sided" on a sprite but "hitscan" on a wall, where a sprite has hitscan at bit 8.
constexpr auto kWallBits = std::to_array<NamedBit>({
    {0, "blocking"},
    {1, "bottoms swapped"},
    {2, "aligned to the bottom"},
    {3, "x-flipped"},
    {4, "masked"},
    {5, "one-way"},
    {6, "hitscan"},
    {7, "translucent"},
    {8, "y-flipped"},
    {9, "translucence reversed"},
});

// A sector's ceilingstat and floorstat, as Blood's common.h names them (kSecCParallax to
// kSecCRelAlign).
constexpr auto kPlaneBits = std::to_array<NamedBit>({
    {0, "parallaxed"},
    {1, "sloped"},
    {2, "x and y swapped"},
    {3, "expanded"},
    {4, "x-flipped"},
    {5, "y-flipped"},
    {6, "aligned to the first wall"},
});

// Which names a field's values take.
struct FieldNames {
    ObjectKind kind;
    // Must be a name or alias in the kind's base table, for that is where GameValueName looks it
    // up. A misspelling raises no error; the field just gets no names.
    std::string_view field;
    // A row fills either values or bits. If both were filled, bits would win and values would
    // never be read.
    std::span<const NamedValue> values;
    std::span<const NamedBit> bits;
};

// A row's position links it to the address found for it in GameValueName, whose array takes its
// size from this one. Rows can therefore be added or reordered here without a change there.
const auto kNamedFields = std::to_array<FieldNames>({
    {Sprite, "type", kSpriteTypes, {}},
    {Sprite, "inittype", kSpriteTypes, {}},
    {Sprite, "statnum", kStatuses, {}},
    {Sprite, "cstat", {}, kSpriteBits},
    {Sector, "type", kSectorTypes, {}},
    {Sector, "ceilingstat", {}, kPlaneBits},
    {Sector, "floorstat", {}, kPlaneBits},
    {Wall, "type", kWallTypes, {}},
    {Wall, "cstat", {}, kWallBits},
});

// Joins the names of the set bits, lowest first, with commas. A set bit without a name is still
// shown by its number, so no flag is lost: a sprite's cstat of 1025 has bits 0 and 10 set and
// gives "blocking, bit 10". Zero gives an empty string.
std::string BitNames(std::span<const NamedBit> bits, std::int64_t value) {
    std::string names;
    for (int bit = 0; bit < 64; ++bit) {
        // The shift binds tighter than the &, so this tests one bit at a time. All 64 are tried,
        // so a negative value would also list the bits its sign extension sets.
        if ((static_cast<std::uint64_t>(value) >> bit & 1U) == 0) {
            continue;
        }
        names += names.empty() ? "" : ", ";
        const auto named = std::ranges::find(bits, bit, &NamedBit::bit);
        names += named != bits.end() ? std::string(named->name) : "bit " + std::to_string(bit);
    }
    return names;
}

}  // namespace

// The field must be an entry of the catalogue, not a copy, or it is not recognised. For a sprite's
// statnum of 6 the address matches the third row, whose bits are empty, so kStatuses is searched
// and gives "dude".
std::string GameValueName(ObjectKind kind, const FieldInfo& field, std::int64_t value) {
    // Fields are told apart by address, found once: only the base records' fields of these
    // names carry them.
    static const auto kFields = [] {
        std::array<const FieldInfo*, kNamedFields.size()> found{};
        for (std::size_t i = 0; i < kNamedFields.size(); ++i) {
            // A name that is not found leaves nullptr in its place, which keeps the later
            // positions in step and can never equal the address of a field.
            found.at(i) =
                FindField(kNamedFields.at(i).kind, RecordArea::Base, kNamedFields.at(i).field);
        }
        return found;
    }();
    const auto* at = std::ranges::find(kFields, &field);
    if (at == kFields.end()) {
        return {};
    }
    // Both arrays have the same order, so the position in one is the row in the other.
    const FieldNames* entry = &kNamedFields.at(static_cast<std::size_t>(at - kFields.begin()));
    // The address already settles the kind; this covers a caller whose kind does not fit the
    // field, who gets no name rather than one for another kind's record.
    if (entry->kind != kind) {
        return {};
    }
    // Flag fields are told from lists of values by having bits. The two treat the unknown
    // differently: an unnamed bit is numbered, while an unlisted value, such as sprite type 300,
    // gives an empty string and leaves the caller to show the number.
    if (!entry->bits.empty()) {
        return BitNames(entry->bits, value);
    }
    const auto named = std::ranges::find(entry->values, value, &NamedValue::value);
    return named != entry->values.end() ? std::string(named->name) : std::string();
}

}  // namespace tessary::fields
