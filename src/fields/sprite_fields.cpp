#include "fields/field_sequence.h"
#include "fields/field_tables.h"

// A sprite's fields. The base record is the Build engine's version 7 sprite (44 bytes) under
// the names Blood's source ports give it: `detail` is Build's filler byte, `index`, `inittype`
// and `type` stand where Build keeps xvel, zvel and lotag. The extra record (XSPRITE, 56 bytes)
// is bit-packed, lowest bit first, in the order the game's map loader reads it; the loader
// skips its last 32 bits.
//
// A sprite's owner names another sprite (the game links stacked sectors' link sprites this way),
// except in a marker sprite, where it names the sector the marker belongs to: TargetIn tells
// the two apart. `index` is the sprite's own number, which the game sets again on loading.
//
// The launch flags (the source's lT, lSkill, lS, lB, lC) take the sprite out of a level started
// in that game mode or at that skill: a set bit of notInSkill removes it at that difficulty,
// notInSinglePlayer, notInCoop, notInBloodbath and notInTeams in that game type. The editor's
// "Launch" boxes show them cleared.
namespace tessary::fields::tables {

namespace {

using namespace sequence;
using enum FieldTarget;

// What an extra record's target and burnSource hold when they name no sprite: the editor
// starts an extra record at zero, and the game sets either only while it plays (resetting a
// target to -1 as it starts), so a map file holds 0 there.
constexpr std::int64_t kNoSprite = 0;

constexpr auto kBase = Lay(std::array{
    Signed("x", 32),
    Signed("y", 32),
    Signed("z", 32),
    Unsigned("cstat", 16),
    Signed("picnum", 16),
    Signed("shade", 8),
    Unsigned("pal", 8),
    Unsigned("clipdist", 8),
    Unsigned("detail", 8),
    Unsigned("xrepeat", 8),
    Unsigned("yrepeat", 8),
    Signed("xoffset", 8),
    Signed("yoffset", 8),
    Signed("sectnum", 16, Sector),
    Signed("statnum", 16),
    Signed("ang", 16),
    Signed("owner", 16, Sprite),
    RewrittenOnLoad(Signed("index", 16, Sprite)),
    Signed("yvel", 16),
    Signed("inittype", 16),
    Signed("type", 16),
    Signed("hitag", 16),
    Signed("extra", 16, XSprite),
});
static_assert(TotalBits(kBase) == 44 * 8);

constexpr auto kExtra = Lay(std::array{
    RewrittenOnLoad(Signed("reference", 14, Sprite)),
    Unsigned("state", 1),
    RewrittenOnLoad(Unsigned("busy", 17)),
    Unsigned("txID", 10),
    Unsigned("rxID", 10),
    Unsigned("command", 8),
    Unsigned("triggerOn", 1),
    Unsigned("triggerOff", 1),
    Unsigned("wave", 2),
    Unsigned("busyTime", 12),
    Unsigned("waitTime", 12),
    Unsigned("restState", 1),
    Renamed(Unsigned("interruptible", 1), "Interrutable"),
    Unused("unused1", 2),
    Unsigned("respawnPending", 2),
    Unused("unused2", 1),
    Renamed(Unsigned("notInTeams", 1), "lT"),
    Unsigned("dropMsg", 8),
    Renamed(Unsigned("decoupled", 1), "Decoupled"),
    Unsigned("triggerOnce", 1),
    Unsigned("isTriggered", 1),
    Unsigned("key", 3),
    Renamed(Unsigned("triggerPush", 1), "Push"),
    Renamed(Unsigned("triggerVector", 1), "Vector"),
    Renamed(Unsigned("triggerImpact", 1), "Impact"),
    Renamed(Unsigned("triggerPickup", 1), "Pickup"),
    Renamed(Unsigned("triggerTouch", 1), "Touch"),
    Renamed(Unsigned("triggerSight", 1), "Sight"),
    Renamed(Unsigned("triggerProximity", 1), "Proximity"),
    Unused("unused3", 2),
    Renamed(Unsigned("notInSkill", 5), "lSkill"),
    Renamed(Unsigned("notInSinglePlayer", 1), "lS"),
    Renamed(Unsigned("notInBloodbath", 1), "lB"),
    Renamed(Unsigned("notInCoop", 1), "lC"),
    Renamed(Unsigned("dudeLockout", 1), "DudeLockout"),
    Signed("data1", 16),
    Signed("data2", 16),
    Signed("data3", 16),
    Unsigned("goalAng", 11),
    Signed("dodgeDir", 2),
    Unsigned("locked", 1),
    Unsigned("medium", 2),
    Unsigned("respawn", 2),
    Unsigned("data4", 16),
    Unused("unused4", 6),
    Unsigned("lockMsg", 8),
    Unsigned("health", 12),
    Unsigned("dudeDeaf", 1),
    Unsigned("dudeAmbush", 1),
    Unsigned("dudeGuard", 1),
    Unsigned("dudeFlag4", 1),
    NoRecordAt(Signed("target", 16, Sprite), kNoSprite),
    Signed("targetX", 32),
    Signed("targetY", 32),
    Signed("targetZ", 32),
    Unsigned("burnTime", 16),
    NoRecordAt(Signed("burnSource", 16, Sprite), kNoSprite),
    Unsigned("height", 16),
    Unsigned("stateTimer", 16),
    Unused("unused5", 32),
});
static_assert(TotalBits(kExtra) == 56 * 8);

}  // namespace

std::span<const FieldInfo> SpriteBase() {
    return kBase;
}
std::span<const FieldInfo> SpriteExtra() {
    return kExtra;
}

}  // namespace tessary::fields::tables
