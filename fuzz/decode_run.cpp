#include "decode_run.h"

#include <utility>

#include "mapfile/map_load.h"

namespace tessary::fuzz {

DecodeRun RunDecode(std::span<const std::uint8_t> bytes, PanelStore& store,
                    const PanelStore& before) {
    LogKeeper observer;
    DecodeRun run;
    run.result = DecodeLoadedMap(static_cast<std::int64_t>(bytes.size()), bytes, store, observer);
    run.log = std::move(observer.lines);
    run.store = &store;
    run.before = &before;
    return run;
}

}  // namespace tessary::fuzz
