#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "mapfile/crc32_update.h"

namespace tessary::Unit_CRC32 {

// The CRC-32 of a buffer taken up as a walk over it moves on, so that each piece is checksummed
// while the walk has just brought it into the cache: one pass over memory instead of a second
// one after the walk. Pieces are taken in whole chunks, a multiple of every carry-less way's
// step, so that the vector ways never fall back to tables in the middle of the buffer.
class RunningCrc {
  public:
    explicit RunningCrc(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // The walk has passed offset (cut to the buffer): checksums the whole chunks before it.
    void Reach(std::size_t offset) {
        const std::size_t end = std::min(offset, bytes_.size());
        if (end >= done_ + kChunk) {
            const std::size_t length = (end - done_) / kChunk * kChunk;
            crc_ = UpdateFastest(crc_, bytes_.subspan(done_, length));
            done_ += length;
        }
    }

    // The CRC of the buffer's bytes before end (cut to the buffer, and at least where the walk
    // was last reached), after checksumming those still left.
    [[nodiscard]] std::uint32_t Finish(std::size_t end) {
        end = std::clamp(end, done_, bytes_.size());
        crc_ = UpdateFastest(crc_, bytes_.subspan(done_, end - done_));
        done_ = end;
        return ~crc_;
    }

  private:
    static constexpr std::size_t kChunk = 16384;

    std::span<const std::uint8_t> bytes_;
    std::size_t done_ = 0;
    std::uint32_t crc_ = 0xFFFFFFFFu;
};

}  // namespace tessary::Unit_CRC32
