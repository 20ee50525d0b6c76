#include "fields/field_sequence.h"
#include "fields/field_tables.h"

// A wall's fields. The base record is the Build engine's version 7 wall (32 bytes) under the
// names Blood's source ports give it (`type` is Build's lotag). The extra record (XWALL, 24
// bytes) is bit-packed, lowest bit first, in the order the game's map loader reads it; its
// last 38 bits are padding.
namespace tessary::fields::tables {

namespace {

using namespace sequence;
using enum FieldTarget;

constexpr auto kBase = Lay(std::array{
    Signed("x", 32),
    Signed("y", 32),
    Signed("point2", 16, Wall),
    Signed("nextwall", 16, Wall),
    Signed("nextsector", 16, Sector),
    Unsigned("cstat", 16),
    Signed("picnum", 16),
    Signed("overpicnum", 16),
    Signed("shade", 8),
    Unsigned("pal", 8),
    Unsigned("xrepeat", 8),
    Unsigned("yrepeat", 8),
    Unsigned("xpanning", 8),
    Unsigned("ypanning", 8),
    Signed("type", 16),
    Signed("hitag", 16),
    Signed("extra", 16, XWall),
});
static_assert(TotalBits(kBase) == 32 * 8);

constexpr auto kExtra = Lay(std::array{
    RewrittenOnLoad(Signed("reference", 14, Wall)),
    Unsigned("state", 1),
    RewrittenOnLoad(Unsigned("busy", 17)),
    Signed("data", 16),
    Unsigned("txID", 10),
    Unused("unused1", 6),
    Unsigned("rxID", 10),
    Unsigned("command", 8),
    Unsigned("triggerOn", 1),
    Unsigned("triggerOff", 1),
    Unsigned("busyTime", 12),
    Unsigned("waitTime", 12),
    Unsigned("restState", 1),
    Renamed(Unsigned("interruptible", 1), "interruptable"),
    Unsigned("panAlways", 1),
    Signed("panXVel", 8),
    Signed("panYVel", 8),
    Unsigned("decoupled", 1),
    Unsigned("triggerOnce", 1),
    Unsigned("isTriggered", 1),
    Unsigned("key", 3),
    Unsigned("triggerPush", 1),
    Unsigned("triggerVector", 1),
    Unsigned("triggerTouch", 1),
    Unused("unused2", 2),
    Unsigned("xpanFrac", 8),
    Unsigned("ypanFrac", 8),
    Unsigned("locked", 1),
    Unsigned("dudeLockout", 1),
    Unused("unused3", 4),
    Unused("unused4", 32),
});
static_assert(TotalBits(kExtra) == 24 * 8);

}  // namespace

std::span<const FieldInfo> WallBase() {
    return kBase;
}
std::span<const FieldInfo> WallExtra() {
    return kExtra;
}

}  // namespace tessary::fields::tables
