#include "fields/field_sequence.h"
#include "fields/field_tables.h"

// A sector's fields. The base record is the Build engine's version 7 sector (40 bytes) under
// the names Blood's source ports give it: `type` is Build's lotag, `fogpal` its filler byte.
// The extra record (XSECTOR, 60 bytes) is bit-packed, lowest bit first, in the order the
// game's map loader reads it.
namespace tessary::fields::tables {

namespace {

using namespace sequence;
using enum FieldTarget;

// A marker field the editor cleared: it writes -1, which the game reads unsigned.
constexpr std::int64_t kNoMarker = 0xFFFF;

constexpr auto kBase = Lay(std::array{
    Signed("wallptr", 16, Wall), Signed("wallnum", 16),          Signed("ceilingz", 32),
    Signed("floorz", 32),        Unsigned("ceilingstat", 16),    Unsigned("floorstat", 16),
    Signed("ceilingpicnum", 16), Signed("ceilingheinum", 16),    Signed("ceilingshade", 8),
    Unsigned("ceilingpal", 8),   Unsigned("ceilingxpanning", 8), Unsigned("ceilingypanning", 8),
    Signed("floorpicnum", 16),   Signed("floorheinum", 16),      Signed("floorshade", 8),
    Unsigned("floorpal", 8),     Unsigned("floorxpanning", 8),   Unsigned("floorypanning", 8),
    Unsigned("visibility", 8),   Unsigned("fogpal", 8),          Signed("type", 16),
    Signed("hitag", 16),         Signed("extra", 16, XSector),
});
static_assert(TotalBits(kBase) == 40 * 8);

constexpr auto kExtra = Lay(std::array{
    RewrittenOnLoad(Signed("reference", 14, Sector)),
    Unsigned("state", 1),
    RewrittenOnLoad(Unsigned("busy", 17)),
    Unsigned("data", 16),
    Unsigned("txID", 10),
    Unsigned("busyWaveA", 3),
    Unsigned("busyWaveB", 3),
    Unsigned("rxID", 10),
    Unsigned("command", 8),
    Unsigned("triggerOn", 1),
    Unsigned("triggerOff", 1),
    Unsigned("busyTimeA", 12),
    Unsigned("waitTimeA", 12),
    Unsigned("restState", 1),
    Renamed(Unsigned("interruptible", 1), "interruptable"),
    Signed("amplitude", 8),
    Unsigned("freq", 8),
    Unsigned("reTriggerA", 1),
    Unsigned("reTriggerB", 1),
    Unsigned("phase", 8),
    Unsigned("wave", 4),
    Unsigned("shadeAlways", 1),
    Unsigned("shadeFloor", 1),
    Unsigned("shadeCeiling", 1),
    Unsigned("shadeWalls", 1),
    Signed("shade", 8),
    Unsigned("panAlways", 1),
    Unsigned("panFloor", 1),
    Unsigned("panCeiling", 1),
    Renamed(Unsigned("drag", 1), "Drag"),
    Renamed(Unsigned("underwater", 1), "Underwater"),
    Renamed(Unsigned("depth", 3), "Depth"),
    Unsigned("panVel", 8),
    Unsigned("panAngle", 11),
    Unused("unused1", 1),
    Unsigned("decoupled", 1),
    Unsigned("triggerOnce", 1),
    Unsigned("isTriggered", 1),
    Renamed(Unsigned("key", 3), "Key"),
    Renamed(Unsigned("triggerPush", 1), "Push"),
    Renamed(Unsigned("triggerVector", 1), "Vector"),
    Renamed(Unsigned("triggerReserved", 1), "Reserved"),
    Renamed(Unsigned("triggerEnter", 1), "Enter"),
    Renamed(Unsigned("triggerExit", 1), "Exit"),
    Renamed(Unsigned("triggerWallPush", 1), "Wallpush"),
    Unsigned("color", 1),
    Unused("unused2", 1),
    Unsigned("busyTimeB", 12),
    Unsigned("waitTimeB", 12),
    Unsigned("stopOn", 1),
    Unsigned("stopOff", 1),
    Unsigned("ceilpal", 4),
    Signed("offCeilZ", 32),
    Signed("onCeilZ", 32),
    Signed("offFloorZ", 32),
    Signed("onFloorZ", 32),
    // The marker sprites the sector moves with; the loader fills them in again from the
    // markers' owner fields.
    NoRecordAt(Unsigned("marker0", 16, Sprite), kNoMarker),
    NoRecordAt(Unsigned("marker1", 16, Sprite), kNoMarker),
    Renamed(Unsigned("crush", 1), "Crush"),
    Unsigned("ceilXPanFrac", 8),
    Unsigned("ceilYPanFrac", 8),
    Unsigned("floorXPanFrac", 8),
    Unsigned("damageType", 3),
    Unsigned("floorpal", 4),
    Unsigned("floorYPanFrac", 8),
    Unsigned("locked", 1),
    Unsigned("windVel", 10),
    Unsigned("windAng", 11),
    Unsigned("windAlways", 1),
    Unsigned("dudeLockout", 1),
    Unsigned("bobTheta", 11),
    Unsigned("bobZRange", 5),
    Signed("bobSpeed", 12),
    Unsigned("bobAlways", 1),
    Unsigned("bobFloor", 1),
    Unsigned("bobCeiling", 1),
    Unsigned("bobRotate", 1),
});
static_assert(TotalBits(kExtra) == 60 * 8);

}  // namespace

std::span<const FieldInfo> SectorBase() {
    return kBase;
}
std::span<const FieldInfo> SectorExtra() {
    return kExtra;
}

}  // namespace tessary::fields::tables
