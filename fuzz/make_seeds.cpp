// Writes the fuzzers' seed corpus: make_fuzz_seeds MAP_FOLDER RTF_FOLDER MATCH_FOLDER. The real
// maps beside the project, when present, join the map seeds and, edited, the matcher's.
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "map_writer.h"
#include "seeds.h"

namespace {

namespace fs = std::filesystem;

// Replaces seeds of the same name and leaves other files in the folder alone.
void WriteSeeds(const fs::path& folder, const std::vector<tessary::fuzz::Seed>& seeds) {
    fs::create_directories(folder);
    for (const tessary::fuzz::Seed& seed : seeds) {
        std::ofstream out(folder / seed.name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(seed.bytes.data()),
                  static_cast<std::streamsize>(seed.bytes.size()));
        // One test covers both steps, as writing to a stream that did not open fails too.
        if (!out) {
            throw std::runtime_error("cannot write " + (folder / seed.name).string());
        }
    }
}

bool IsMapFile(const fs::path& path) {
    std::string extension = path.extension().string();
    for (char& c : extension) {
        // tolower is undefined for most negative values, so a char that may be signed goes through
        // unsigned char first. A name ending in .MAP matches this way too.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return extension == ".map";
}

// Read and written again rather than copied, so that a read-only original gives a seed the next
// run can replace.
std::vector<tessary::fuzz::Seed> SampleMaps() {
    std::vector<tessary::fuzz::Seed> seeds;
    const std::string samples = testmap::SampleMapsFolder();
    // Without a samples folder the list stays empty and the run goes on; directory_iterator would
    // throw on an empty path.
    if (samples.empty()) {
        return seeds;
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(samples)) {
        if (entry.is_regular_file() && IsMapFile(entry.path())) {
            // The prefix shows where the seed came from: a file E1.MAP becomes sample-E1.MAP.
            seeds.push_back({"sample-" + entry.path().filename().string(),
                             testmap::ReadFileBytes(entry.path().string())});
        }
    }
    return seeds;
}

}  // namespace

int main(int argc, char** argv) {
    // argc counts the program name, so three folders make 4.
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s MAP_FOLDER RTF_FOLDER MATCH_FOLDER\n", argv[0]);
        return 2;
    }
    try {
        // All seeds are made before the first is written, so an error while making them leaves the
        // folders as they were.
        const std::vector<tessary::fuzz::Seed> maps = tessary::fuzz::MapSeeds();
        const std::vector<tessary::fuzz::Seed> samples = SampleMaps();
        const std::vector<tessary::fuzz::Seed> documents = tessary::fuzz::RtfSeeds();
        // A copy, because maps is still written and counted on its own below; the matcher's seeds
        // are built from written and real maps together.
        std::vector<tessary::fuzz::Seed> editable = maps;
        editable.insert(editable.end(), samples.begin(), samples.end());
        const std::vector<tessary::fuzz::Seed> edits = tessary::fuzz::MatchSeeds(editable);
        WriteSeeds(argv[1], maps);
        WriteSeeds(argv[1], samples);
        WriteSeeds(argv[2], documents);
        WriteSeeds(argv[3], edits);
        std::printf("Seeds: %zu written maps, %zu real maps, %zu documents, %zu edited maps.\n",
                    maps.size(), samples.size(), documents.size(), edits.size());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_fuzz_seeds: %s\n", error.what());
        return 1;
    }
    return 0;
}
