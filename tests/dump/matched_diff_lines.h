#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "diff/diff_text.h"
#include "diff/matched_diff.h"
#include "map_editor.h"
#include "mapfile/map_decoder.h"
#include "program_runner.h"

namespace testmap {

// The lines tessary-dump --diff writes after the file names for maps written from a and b.
// With ComparedFields::All the fields the game rewrites on load are compared too, as with
// --all-fields.
inline std::vector<std::string> MatchedDiffLines(
    const MapRecipe& a, const MapRecipe& b, bool listMoves = false,
    tessary::fields::ComparedFields compared = tessary::fields::ComparedFields::KeptOnLoad) {
    auto storeA = std::make_unique<tessary::Map>();
    auto storeB = std::make_unique<tessary::Map>();
    tessary::MapObserver quiet;
    tessary::DecodeMap(WriteMap(a), *storeA, quiet);
    const tessary::Map& decodedA = *storeA;
    tessary::DecodeMap(WriteMap(b), *storeB, quiet);
    const tessary::Map& decodedB = *storeB;
    const tessary::diff::MatchedMapDiff diff =
        tessary::diff::DiffMatched(*storeA, *storeB, tessary::match::CatalogueReadings(compared));
    std::ostringstream out;
    tessary::dump::WriteDiff(out, diff, decodedA.Header, decodedB.Header,
                             {.Records = {}, .ListMoves = listMoves});
    return SplitLines(out.str());
}

}  // namespace testmap
