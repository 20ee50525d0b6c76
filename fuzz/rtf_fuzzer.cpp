// libFuzzer target: any byte string read as RTF into the document the hex box shows. Besides
// crashes and hangs it catches results that depend on more than the bytes, and runs left
// unmerged.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "qt/widgets/rtf/rtf_reader.h"

namespace {

using tessary::rtf::Document;
using tessary::rtf::TextRun;

// Leaves text out, since adjoining runs are expected to differ in format and not in wording.
bool SameFormat(const TextRun& a, const TextRun& b) {
    return a.colour == b.colour && a.colourIndex == b.colourIndex && a.fontNumber == b.fontNumber &&
           a.halfPoints == b.halfPoints;
}

// The four-iterator std::equal also compares lengths, so a font table that is only a prefix of the
// other does not pass.
bool SameDocument(const Document& a, const Document& b) {
    const auto sameFont = [](const tessary::rtf::Font& x, const tessary::rtf::Font& y) {
        return x.number == y.number && x.charset == y.charset && x.name == y.name;
    };
    return std::equal(a.fonts.begin(), a.fonts.end(), b.fonts.begin(), b.fonts.end(), sameFont) &&
           a.colours == b.colours && a.runs == b.runs;
}

// Returns the first rule broken, or an empty string. The comparison of the two readings comes
// first, so the later checks need to look at only one of them.
std::string BrokenInvariant(const Document& document, const Document& again) {
    if (!SameDocument(document, again)) {
        return "reading the same bytes twice gave different documents";
    }
    std::string joined;
    for (std::size_t i = 0; i < document.runs.size(); ++i) {
        // Two neighbours of one format should have been a single run. The first run has no
        // neighbour before it, hence i > 0.
        if (i > 0 && SameFormat(document.runs[i - 1], document.runs[i])) {
            return "runs " + std::to_string(i - 1) + " and " + std::to_string(i) +
                   " have one format";
        }
        joined += document.runs[i].text;
    }
    if (document.Text() != joined) {
        return "the document's text is not its runs joined";
    }
    return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const Document document = tessary::rtf::ReadRtf(bytes);
    // A second reading in the same process shows up a result that hangs on leftover state or
    // uninitialised memory.
    const Document again = tessary::rtf::ReadRtf(bytes);
    if (const std::string broken = BrokenInvariant(document, again); !broken.empty()) {
        std::fprintf(stderr, "Broken invariant: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
