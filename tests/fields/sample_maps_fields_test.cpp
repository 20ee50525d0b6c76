/*
 * Checks the project's sample maps against relations that hold between record fields, such as wall
 * ranges, portal links and owner references. RealMaps decodes the sample folder once into a
 * shared, read-only list of RealMap snapshots, which read fields through the catalogue by name. A
 * test here passes ExpectOnEveryMap a lambda that walks one map and returns the names of the
 * records breaking its property. The helper then compares that list with the exceptions written in
 * the test, so a newly broken record fails it and so does one that stops breaking.
 * SectorOfEachWall supplies the wall-to-sector lookup for the two tests that follow walls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "fields/field_catalogue.h"
#include "map/record_view.h"
#include "map_writer.h"
#include "mapfile/map_decoder.h"
#include "recording_observer.h"

// Properties of the real maps beside the project that hold only when the catalogue puts each
// field where the game reads it. Real maps are not perfect: where a map breaks a property the
// game does not enforce, the test names the records that break it, map by map, so that a change
// in either direction shows.
namespace testmap {
namespace {

using tessary::ObjectKind;
using tessary::fields::FieldInfo;
using tessary::fields::RecordArea;

constexpr std::int64_t kStatMarker = 10;
// This is what -1 stored in 16 bits becomes when read unsigned, so a comparison with -1 would
// never recognise an absent marker.
constexpr std::int64_t kNoMarker = 65535;  // marker0 and marker1 are read unsigned

// One real map's records, readable by field name.
class RealMap {
  public:
    RealMap(std::string name, const tessary::Map& store) : name_(std::move(name)) {
        for (ObjectKind kind : tessary::kAllKinds) {
            const tessary::KindRecords& table = store.Records(kind);
            const auto count = static_cast<std::size_t>(tessary::StoredRecordCount(table));
            // Only the stored records are copied, not the slots after them. The copy must be made
            // here because RealMaps decodes the next map into the same store.
            slots_.at(KindIndex(kind)).assign(table.Slots.begin(), table.Slots.begin() + count);
        }
    }

    [[nodiscard]] const std::string& Name() const { return name_; }
    // The count is signed so that it compares directly with field values, which may be negative.
    [[nodiscard]] std::int64_t Count(ObjectKind kind) const {
        return static_cast<std::int64_t>(slots_.at(KindIndex(kind)).size());
    }
    // Callers ask this before Extra, which reads the slot's extra bytes whether or not the map
    // saved an extra record there.
    [[nodiscard]] bool HasExtra(ObjectKind kind, std::int64_t index) const {
        return tessary::HasExtraRecord(Slot(kind, index),
                                       tessary::fields::AreaSize(kind, RecordArea::Base));
    }
    // The name is looked up in the catalogue on each call, so the result depends on the position
    // the catalogue gives the field. That is how a misplaced field shows up as a broken property.
    [[nodiscard]] std::int64_t Base(ObjectKind kind, std::int64_t index,
                                    std::string_view name) const {
        return tessary::fields::ReadField(Field(kind, RecordArea::Base, name),
                                          Slot(kind, index).Base);
    }
    [[nodiscard]] std::int64_t Extra(ObjectKind kind, std::int64_t index,
                                     std::string_view name) const {
        return tessary::fields::ReadField(Field(kind, RecordArea::Extra, name),
                                          Slot(kind, index).Extra);
    }
    // The answer depends on the record as well as the field: a sprite's owner means a sector in a
    // marker sprite and another sprite elsewhere.
    [[nodiscard]] tessary::fields::FieldTarget TargetIn(ObjectKind kind, std::int64_t index,
                                                        std::string_view name) const {
        return tessary::fields::TargetIn(kind, Field(kind, RecordArea::Base, name),
                                         Slot(kind, index).Base);
    }
    // Both lookups use at(), so an index outside the map throws. A negative index becomes a huge
    // unsigned number and throws too, which is why the tests check a reference's range before they
    // follow it.
    [[nodiscard]] const tessary::RecordSlot& Slot(ObjectKind kind, std::int64_t index) const {
        return slots_.at(KindIndex(kind)).at(static_cast<std::size_t>(index));
    }

  private:
    static const FieldInfo& Field(ObjectKind kind, RecordArea area, std::string_view name) {
        const FieldInfo* field = tessary::fields::FindField(kind, area, name);
        // A misspelt or renamed field throws, and the test fails, where a default value might have
        // let the property hold without checking anything.
        if (field == nullptr) {
            throw std::invalid_argument("no field " + std::string(name));
        }
        return *field;
    }

    std::string name_;
    std::array<std::vector<tessary::RecordSlot>, tessary::kKindCount> slots_;
};

const std::vector<RealMap>& RealMaps() {
    // The lambda runs on the first call only. Later tests get the same vector, so they must not
    // depend on a map being decoded afresh.
    static const std::vector<RealMap> maps = [] {
        std::vector<RealMap> loaded;
        const std::string folder = SampleMapsFolder();
        // An empty list is how a missing sample folder is reported; ExpectOnEveryMap turns it into
        // a skipped test.
        if (folder.empty()) {
            return loaded;
        }
        std::vector<std::filesystem::path> paths;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() == ".map") {
                paths.push_back(entry.path());
            }
        }
        // The order in which a directory is iterated is unspecified, so the paths are sorted to
        // run and report the maps in a repeatable order.
        std::ranges::sort(paths);
        auto store = std::make_unique<tessary::Map>();
        for (const auto& path : paths) {
            RecordingObserver observer;
            tessary::DecodeMap(ReadFileBytes(path.string()), *store, observer);
            // The file name without its folder becomes the map's name, and it is the key that the
            // expected exceptions are looked up by.
            loaded.emplace_back(path.filename().string(), *store);
        }
        return loaded;
    }();
    return maps;
}

using Exceptions = std::vector<std::string>;

// The expected lists are written in this form, for example "wall 2041", so changing the wording
// means changing those lists as well.
std::string Named(ObjectKind kind, std::int64_t index) {
    return std::string(tessary::KindName(kind)) + " " + std::to_string(index);
}

// Runs the property on every real map: the records it lists as breaking the property must be
// exactly those expected for that map (none for a map not listed).
void ExpectOnEveryMap(const std::string& property,
                      const std::function<Exceptions(const RealMap&)>& breaking,
                      const std::map<std::string, Exceptions>& expected = {}) {
    const std::vector<RealMap>& maps = RealMaps();
    if (maps.empty()) {
        // GTEST_SKIP returns from this helper only, not from the test that called it. The tests
        // call the helper as their sole statement, so nothing runs after the skip.
        GTEST_SKIP() << "no sample maps beside the project";
    }
    int heldOn = 0;
    for (const RealMap& map : maps) {
        SCOPED_TRACE(map.Name());
        const Exceptions found = breaking(map);
        const auto listed = expected.find(map.Name());
        // The comparison is exact, in order and in number, so a property has to list its records
        // in a fixed order. A map without an entry is compared with an empty list, and an entry
        // for a map that is not in the folder is never consulted.
        EXPECT_EQ(found, listed == expected.end() ? Exceptions{} : listed->second);
        // Only maps with no exceptions count as held. With ten maps, one of them having a listed
        // exception that is found again, the test passes and the line says 9 of 10.
        heldOn += found.empty() ? 1 : 0;
    }
    std::cout << "[ property ] " << property << ": held on " << heldOn << " of " << maps.size()
              << " maps\n";
}

TEST(SampleMapFields, SectorWallRangesTileTheWallArray) {
    ExpectOnEveryMap("sectors' wallptr and wallnum tile the wall array", [](const RealMap& map) {
        Exceptions breaking;
        std::int64_t next = 0;
        for (std::int64_t s = 0; s < map.Count(tessary::Sector); ++s) {
            const std::int64_t wallptr = map.Base(tessary::Sector, s, "wallptr");
            const std::int64_t wallnum = map.Base(tessary::Sector, s, "wallnum");
            // The range must start exactly where the previous one ended, which rules out gaps and
            // overlaps. If sector 0 has wallptr 0 and wallnum 4, sector 1 must have wallptr 4.
            // Fewer than three walls cannot enclose an area.
            if (wallptr != next || wallnum < 3) {
                breaking.push_back(Named(tessary::Sector, s));
            }
            // Counting goes on from the sector's own range, not from where it should have been, so
            // one misplaced sector does not make its correct successors look wrong.
            next = wallptr + wallnum;
        }
        // The loop cannot see walls left over after the last sector, nor a last range that runs
        // past the array; this comparison catches both.
        if (next != map.Count(tessary::Wall)) {
            breaking.push_back("walls end at " + std::to_string(next));
        }
        return breaking;
    });
}

// The sector holding each wall, by the sectors' wall ranges; -1 outside all of them.
std::vector<std::int64_t> SectorOfEachWall(const RealMap& map) {
    std::vector<std::int64_t> sectorOf(static_cast<std::size_t>(map.Count(tessary::Wall)), -1);
    for (std::int64_t s = 0; s < map.Count(tessary::Sector); ++s) {
        const std::int64_t wallptr = map.Base(tessary::Sector, s, "wallptr");
        const std::int64_t end = wallptr + map.Base(tessary::Sector, s, "wallnum");
        // Both ends are clamped to the wall array, so a bad range cannot write outside the vector:
        // wallptr -2 with wallnum 4 marks walls 0 and 1 only. Where ranges overlap, the later
        // sector wins.
        for (std::int64_t w = std::max<std::int64_t>(wallptr, 0);
             w < std::min(end, map.Count(tessary::Wall)); ++w) {
            sectorOf[static_cast<std::size_t>(w)] = s;
        }
    }
    return sectorOf;
}

TEST(SampleMapFields, EveryWallLoopClosesInsideItsSector) {
    ExpectOnEveryMap("each wall's point2 stays in its sector's loop", [](const RealMap& map) {
        Exceptions breaking;
        const std::vector<std::int64_t> sectorOf = SectorOfEachWall(map);
        const std::int64_t walls = map.Count(tessary::Wall);
        for (std::int64_t w = 0; w < walls; ++w) {
            std::int64_t at = map.Base(tessary::Wall, w, "point2");
            // The walk follows point2 until it is back at the starting wall. In a square with
            // point2 values 1, 2, 3, 0 it goes from wall 0 through 1, 2 and 3 to 0. The step limit
            // is needed for chains that fall into a loop without the start: with 0 to 1, 1 to 2
            // and 2 to 1, wall 0 is never reached again.
            for (std::int64_t steps = 0; steps < walls && at != w; ++steps) {
                // The range tests come first because they protect the vector lookup after them.
                // Leaving here keeps at different from w, so the wall is reported below.
                if (at < 0 || at >= walls ||
                    sectorOf[static_cast<std::size_t>(at)] !=
                        sectorOf[static_cast<std::size_t>(w)]) {
                    break;
                }
                at = map.Base(tessary::Wall, at, "point2");
            }
            if (at != w) {
                breaking.push_back(Named(tessary::Wall, w));
            }
        }
        return breaking;
    });
}

TEST(SampleMapFields, PortalsNameAWallOfTheirNextSector) {
    ExpectOnEveryMap("nextwall lies in nextsector, both -1 on solid walls", [](const RealMap& map) {
        Exceptions breaking;
        const std::vector<std::int64_t> sectorOf = SectorOfEachWall(map);
        for (std::int64_t w = 0; w < map.Count(tessary::Wall); ++w) {
            const std::int64_t nextwall = map.Base(tessary::Wall, w, "nextwall");
            const std::int64_t nextsector = map.Base(tessary::Wall, w, "nextsector");
            // Both fields must be -1 together; a wall with only one of them at -1 is neither solid
            // nor a portal and is reported.
            const bool solid = nextwall == -1 && nextsector == -1;
            // The last condition matters for a nextwall that lies in no sector: its entry in
            // sectorOf is -1, which would match a nextsector of -1 and pass as a portal.
            const bool portal = nextwall >= 0 && nextwall < map.Count(tessary::Wall) &&
                                sectorOf[static_cast<std::size_t>(nextwall)] == nextsector &&
                                nextsector >= 0;
            if (!solid && !portal) {
                breaking.push_back(Named(tessary::Wall, w));
            }
        }
        return breaking;
    });
}

// The game does not require a portal to be two-way.
TEST(SampleMapFields, PortalsPointBack) {
    ExpectOnEveryMap("a portal's nextwall names it back",
                     [](const RealMap& map) {
                         Exceptions breaking;
                         for (std::int64_t w = 0; w < map.Count(tessary::Wall); ++w) {
                             const std::int64_t nextwall = map.Base(tessary::Wall, w, "nextwall");
                             // Walls without a usable nextwall are passed over, since the range
                             // has to hold before the other wall is read. The wall named is the
                             // one whose link is not returned: if A leads to B and B leads to C, A
                             // is reported.
                             if (nextwall >= 0 && nextwall < map.Count(tessary::Wall) &&
                                 map.Base(tessary::Wall, nextwall, "nextwall") != w) {
                                 breaking.push_back(Named(tessary::Wall, w));
                             }
                         }
                         return breaking;
                     },
                     {{"MODELLING-BASICS.map", {"wall 2041"}}});
}

TEST(SampleMapFields, SpritesLieInASector) {
    ExpectOnEveryMap("sprites' sectnum is a sector", [](const RealMap& map) {
        Exceptions breaking;
        for (std::int64_t p = 0; p < map.Count(tessary::Sprite); ++p) {
            const std::int64_t sectnum = map.Base(tessary::Sprite, p, "sectnum");
            // The lower bound is tested as well, so a sectnum of -1 counts as a break.
            if (sectnum < 0 || sectnum >= map.Count(tessary::Sector)) {
                breaking.push_back(Named(tessary::Sprite, p));
            }
        }
        return breaking;
    });
}

TEST(SampleMapFields, ExtraRecordsReferenceTheirOwner) {
    ExpectOnEveryMap("each extra record's reference names its owner", [](const RealMap& map) {
        Exceptions breaking;
        for (ObjectKind kind : tessary::kAllKinds) {
            for (std::int64_t i = 0; i < map.Count(kind); ++i) {
                // The reference is the owner's index within its own kind, so it is compared with i
                // and not with the base record's extra field.
                if (map.HasExtra(kind, i) && map.Extra(kind, i, "reference") != i) {
                    breaking.push_back(Named(kind, i));
                }
            }
        }
        return breaking;
    });
}

TEST(SampleMapFields, ExtraIndexesAreDistinctAndPositive) {
    ExpectOnEveryMap("extra indexes are distinct and above 0", [](const RealMap& map) {
        Exceptions breaking;
        for (ObjectKind kind : tessary::kAllKinds) {
            // The set is renewed for each kind, so a sector and a wall may carry the same extra
            // index.
            std::set<std::int64_t> seen;
            for (std::int64_t i = 0; i < map.Count(kind); ++i) {
                const std::int64_t extra = map.Base(kind, i, "extra");
                // insert returns false in second when the number is already there, so of two
                // records with extra 5 only the later one is named. Records without an extra
                // record are never inserted.
                if (map.HasExtra(kind, i) && (extra <= 0 || !seen.insert(extra).second)) {
                    breaking.push_back(Named(kind, i));
                }
            }
        }
        return breaking;
    });
}

// The game sets a sprite's index to its position when loading; some editors save another
// number there.
TEST(SampleMapFields, SpriteIndexIsItsPosition) {
    ExpectOnEveryMap(
        "a sprite's index is its position",
        [](const RealMap& map) {
            Exceptions breaking;
            for (std::int64_t p = 0; p < map.Count(tessary::Sprite); ++p) {
                const std::int64_t index = map.Base(tessary::Sprite, p, "index");
                if (index != p) {
                    // The saved number is part of the text, so the test also notices when a known
                    // exception changes to a different wrong index.
                    breaking.push_back(Named(tessary::Sprite, p) + " index " +
                                       std::to_string(index));
                }
            }
            return breaking;
        },
        {{"BLOOD-TINY.map", {"sprite 0 index 1"}},
         {"MONTEST.map",
          {"sprite 435 index 0", "sprite 436 index 0", "sprite 437 index 0", "sprite 438 index 0",
           "sprite 439 index 0", "sprite 440 index 0", "sprite 441 index 0"}}});
}

TEST(SampleMapFields, UnusedBitsAreZero) {
    ExpectOnEveryMap("every field the game leaves unused is zero", [](const RealMap& map) {
        Exceptions breaking;
        for (ObjectKind kind : tessary::kAllKinds) {
            for (std::int64_t i = 0; i < map.Count(kind); ++i) {
                for (const RecordArea area : {RecordArea::Base, RecordArea::Extra}) {
                    // Without a saved extra record those bytes are not map data, so only the base
                    // area is checked.
                    if (area == RecordArea::Extra && !map.HasExtra(kind, i)) {
                        continue;
                    }
                    const tessary::RecordSlot& slot = map.Slot(kind, i);
                    for (const FieldInfo& field : tessary::fields::Catalogue(kind, area)) {
                        // A field's position counts from the start of its own area, so the bytes
                        // must come from the same area as the catalogue being walked.
                        const std::span<const std::uint8_t> bytes =
                            area == RecordArea::Base ? std::span<const std::uint8_t>(slot.Base)
                                                     : std::span<const std::uint8_t>(slot.Extra);
                        // One record can be listed several times, once for each unused field that
                        // is not zero; the field's name tells the entries apart.
                        if (field.unused && tessary::fields::ReadField(field, bytes) != 0) {
                            breaking.push_back(Named(kind, i) + " " + std::string(field.name));
                        }
                    }
                }
            }
        }
        return breaking;
    });
}

// What only the running game changes is saved at rest: busy is the state as a 16.16 fraction,
// and a sprite's AI state is clear.
TEST(SampleMapFields, RunningStateIsSavedAtRest) {
    ExpectOnEveryMap("busy is state << 16 and sprites' AI state is zero", [](const RealMap& map) {
        Exceptions breaking;
        for (ObjectKind kind : tessary::kAllKinds) {
            for (std::int64_t i = 0; i < map.Count(kind); ++i) {
                // The shift binds tighter than the comparison, so busy is compared with state <<
                // 16: state 1 requires 65536 and state 0 requires 0.
                if (map.HasExtra(kind, i) &&
                    map.Extra(kind, i, "busy") != map.Extra(kind, i, "state") << 16) {
                    breaking.push_back(Named(kind, i) + " busy");
                }
            }
        }
        // This is a separate pass because these names are looked up for sprites only. Its entries
        // therefore follow the busy ones of all kinds in the list.
        for (std::int64_t p = 0; p < map.Count(tessary::Sprite); ++p) {
            if (!map.HasExtra(tessary::Sprite, p)) {
                continue;
            }
            for (const std::string_view name : {"target", "targetX", "targetY", "targetZ",
                                                "burnTime", "burnSource", "height", "stateTimer"}) {
                if (map.Extra(tessary::Sprite, p, name) != 0) {
                    breaking.push_back(Named(tessary::Sprite, p) + " " + std::string(name));
                }
            }
        }
        return breaking;
    });
}

// Blood's marker sprites (statnum 10: types 3 and 4 for a sector's off and on positions, 5 for
// its rotation axis, 8 for a warp destination) name their sector in owner, and the sector's
// extra record names them back in marker0 or marker1.
TEST(SampleMapFields, MarkersAndTheirSectorsNameEachOther) {
    ExpectOnEveryMap("marker sprites and their sectors' marker0/marker1 name each other",
                     [](const RealMap& map) {
                         Exceptions breaking;
                         const auto markerField = [](std::int64_t type) {
                             // Type 4 is the only one kept in marker1; types 3, 5 and 8 all go to
                             // marker0.
                             return type == 4 ? "marker1" : "marker0";
                         };
                         // This first pass goes from sprite to sector and finds markers that their
                         // sector does not name. The second goes the other way and finds sectors
                         // that name a wrong sprite.
                         for (std::int64_t p = 0; p < map.Count(tessary::Sprite); ++p) {
                             if (map.TargetIn(tessary::Sprite, p, "owner") !=
                                 tessary::fields::FieldTarget::Sector) {
                                 continue;
                             }
                             const std::int64_t owner = map.Base(tessary::Sprite, p, "owner");
                             const std::int64_t type = map.Base(tessary::Sprite, p, "type");
                             // The order of the conditions matters: the owner must be in range
                             // before its slot is read, and must have an extra record before a
                             // marker field is read from it.
                             if (owner < 0 || owner >= map.Count(tessary::Sector) ||
                                 !map.HasExtra(tessary::Sector, owner) ||
                                 map.Extra(tessary::Sector, owner, markerField(type)) != p) {
                                 breaking.push_back(Named(tessary::Sprite, p));
                             }
                         }
                         for (std::int64_t s = 0; s < map.Count(tessary::Sector); ++s) {
                             if (!map.HasExtra(tessary::Sector, s)) {
                                 continue;
                             }
                             for (const char* name : {"marker0", "marker1"}) {
                                 // Zero is a real reference here, to sprite 0, and not a sign of
                                 // absence. That is why the listed exception for sector 100 has
                                 // marker1 0.
                                 const std::int64_t marker = map.Extra(tessary::Sector, s, name);
                                 if (marker == kNoMarker) {
                                     continue;
                                 }
                                 // Only the upper bound needs a test, as the value is read
                                 // unsigned. The string_view makes the last comparison one of text
                                 // and not of pointers.
                                 if (marker >= map.Count(tessary::Sprite) ||
                                     map.Base(tessary::Sprite, marker, "statnum") != kStatMarker ||
                                     map.Base(tessary::Sprite, marker, "owner") != s ||
                                     markerField(map.Base(tessary::Sprite, marker, "type")) !=
                                         std::string_view(name)) {
                                     breaking.push_back(Named(tessary::Sector, s) + " " + name +
                                                        " " + std::to_string(marker));
                                 }
                             }
                         }
                         return breaking;
                     },
                     {{"MONTEST.map", {"sector 100 marker1 0"}}});
}

// Outside the markers, an owner names a sprite: the link sprites of stacked sectors own each
// other.
TEST(SampleMapFields, OwnedSpritesOwnTheirOwner) {
    ExpectOnEveryMap("a sprite's owning sprite owns it back", [](const RealMap& map) {
        Exceptions breaking;
        for (std::int64_t p = 0; p < map.Count(tessary::Sprite); ++p) {
            const std::int64_t owner = map.Base(tessary::Sprite, p, "owner");
            // An owner of -1 names nobody and is skipped, as are the markers, whose owner is a
            // sector.
            if (owner == -1 ||
                map.TargetIn(tessary::Sprite, p, "owner") != tessary::fields::FieldTarget::Sprite) {
                continue;
            }
            // The owner's range is checked before its record is read. A pair such as sprite 4 with
            // owner 9 and sprite 9 with owner 4 holds; if sprite 9 names another sprite, sprite 4
            // is reported.
            if (owner < 0 || owner >= map.Count(tessary::Sprite) ||
                map.Base(tessary::Sprite, owner, "owner") != p) {
                breaking.push_back(Named(tessary::Sprite, p));
            }
        }
        return breaking;
    });
}

}  // namespace
}  // namespace testmap
