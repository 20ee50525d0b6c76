#pragma once

#include <cstdint>
#include <string_view>

#include "map/object_kind.h"

namespace tessary {

struct MapHeader;

// What a load reports while it runs. The window turns it into its log, gauge, bars and header
// list; the dump tool prints the log lines. Every method does nothing unless overridden.
class MapObserver {
  public:
    virtual ~MapObserver() = default;

    // The log starts afresh with this text (the file's path).
    virtual void ReplaceLog(std::string_view /*text*/) {}
    virtual void AddLogLine(std::string_view /*line*/) {}

    // The file passed the size test and decoding starts over this many bytes.
    virtual void DecodeStarting(std::int32_t /*fileSize*/) {}
    // A header or remainder byte at this offset has been consumed.
    virtual void ByteConsumed(std::int32_t /*offset*/) {}
    // MapRevisions and the three counts are known.
    virtual void CountsRead(const MapHeader& /*header*/) {}
    // The three extra lengths are known.
    virtual void ExtraLengthsRead(const MapHeader& /*header*/) {}
    // Record index of a kind whose header count is headerCount has been read; the next
    // unread byte of the file is at runningOffset.
    virtual void RecordRead(ObjectKind /*kind*/, std::int32_t /*index*/,
                            std::int32_t /*headerCount*/, std::int32_t /*runningOffset*/) {}
};

}  // namespace tessary
