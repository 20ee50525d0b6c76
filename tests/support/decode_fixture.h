#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "map_writer.h"
#include "mapfile/map_decoder.h"
#include "program_kind.h"
#include "recording_observer.h"
#include "test_maps.h"

namespace testmap {

// A map on the heap (it is large), and helpers to decode test maps into it and compare its
// slots with the records that went in.
class DecodeFixture : public testing::Test {
  protected:
    DecodeFixture() : store_(std::make_unique<tessary::Map>()) {}

    const tessary::Map& Decode(const std::vector<std::uint8_t>& file) {
        observer_ = RecordingObserver();
        tessary::DecodeMap(file, *store_, observer_);
        return *store_;
    }

    [[nodiscard]] const tessary::RecordSlot& Slot(Kind kind, int index) const {
        return store_->Records(ProgramKind(kind)).Slots.at(static_cast<std::size_t>(index));
    }
    [[nodiscard]] std::int32_t Count(Kind kind) const {
        return store_->Records(ProgramKind(kind)).Count;
    }

    // The slot holds the record's base bytes and, when it has one, its extra record cut to
    // extraLength and the area; every other byte of the slot is zero.
    void ExpectSlotHolds(Kind kind, int index, const Record& record, int extraLength) const {
        SCOPED_TRACE(testing::Message() << "kind " << kind << " slot " << index);
        const tessary::RecordSlot& slot = Slot(kind, index);
        std::vector<std::uint8_t> base(slot.Base.begin(), slot.Base.end());
        std::vector<std::uint8_t> expectedBase = record.base;
        expectedBase.resize(base.size(), 0);
        EXPECT_EQ(base, expectedBase);
        const auto extraIndex = static_cast<std::int16_t>(record.base[record.base.size() - 2] |
                                                          (record.base.back() << 8));
        std::vector<std::uint8_t> expectedExtra(slot.Extra.size(), 0);
        if (extraIndex >= 0) {
            for (int i = 0; i < std::min<int>(extraLength, 60); ++i) {
                expectedExtra[i] = i < static_cast<int>(record.extra.size()) ? record.extra[i] : 0;
            }
        }
        EXPECT_EQ(std::vector<std::uint8_t>(slot.Extra.begin(), slot.Extra.end()), expectedExtra);
    }

    void ExpectAllRecordsPlaced(const MapRecipe& recipe) const {
        for (int kind = 0; kind < 3; ++kind) {
            for (std::size_t i = 0; i < recipe.records[kind].size(); ++i) {
                ExpectSlotHolds(static_cast<Kind>(kind), static_cast<int>(i),
                                recipe.records[kind][i], recipe.extraLengths[kind]);
            }
        }
    }

    std::unique_ptr<tessary::Map> store_;
    RecordingObserver observer_;
};

}  // namespace testmap
