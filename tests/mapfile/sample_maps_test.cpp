/*
 * Decodes each .map file directly inside the samples folder, using one store for all, and checks
 * it for a clean end, a good CRC and full counts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "map_writer.h"
#include "mapfile/map_decoder.h"
#include "recording_observer.h"

namespace testmap {
namespace {

// Every real map beside the project decodes with its records ending right before the trailer
// and a good CRC.
TEST(SampleMaps, RecordsEndBeforeTheTrailerWithAGoodCrc) {
    const std::string folder = SampleMapsFolder();
    if (folder.empty()) {
        GTEST_SKIP() << "no sample maps beside the project";
    }
    auto store = std::make_unique<tessary::Map>();
    int maps = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // The comparison is case-sensitive, so a name ending in .MAP is passed over.
        if (entry.path().extension() != ".map") {
            continue;
        }
        SCOPED_TRACE(entry.path().filename().string());
        const std::vector<std::uint8_t> bytes = ReadFileBytes(entry.path().string());
        RecordingObserver observer;
        tessary::DecodeMap(bytes, *store, observer);
        const tessary::Map& result = *store;
        EXPECT_EQ(result.BytesLeft(), 4);
        EXPECT_TRUE(result.CrcOk());
        EXPECT_FALSE(result.Truncated);
        for (tessary::ObjectKind kind : tessary::kAllKinds) {
            // Equal counts mean no record was cut off or skipped for lack of slots.
            EXPECT_EQ(store->Records(kind).Count, result.Header.Count(kind));
        }
        ++maps;
    }
    // A folder that exists but holds no map fails here; only a missing one skips the test.
    EXPECT_GT(maps, 0);
}

}  // namespace
}  // namespace testmap
