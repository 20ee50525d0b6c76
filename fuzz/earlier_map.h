#pragma once

#include <cstdint>
#include <vector>

namespace tessary::fuzz {

// The map a panel already holds when the next file is loaded into it: every slot of every kind
// is used, each record has an extra record as long as the extra area, and no byte of a record
// or extra record is zero except a few extra-index bytes; its start position and song are not
// zero either. Whatever slot, byte or header value a later decode forgets to write then still
// shows this map's.
[[nodiscard]] std::vector<std::uint8_t> EarlierMap();

}  // namespace tessary::fuzz
