/*
 * Runs one decode with an observer that keeps the log; the returned run only points at both maps,
 * which must outlive it.
 */
#include "decode_run.h"

#include <utility>

#include "mapfile/map_load.h"

namespace tessary::fuzz {

DecodeRun RunDecode(std::span<const std::uint8_t> bytes, Map& map, const Map& before) {
    LogKeeper observer;
    DecodeRun run;
    run.decoded = DecodeLoadedMap(static_cast<std::int64_t>(bytes.size()), bytes, map, observer);
    run.log = std::move(observer.lines);
    run.map = &map;
    run.before = &before;
    return run;
}

}  // namespace tessary::fuzz
