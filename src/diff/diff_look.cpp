#include "diff/diff_look.h"

namespace tessary::dump {

// git's colours for a diff: old lines red, new lines green, hunk headers cyan, meta lines bold.
// A record changed in place is both old and new, so it takes yellow.
std::string_view DiffLook::Start(LineColour colour) const {
    if (!Colour) {
        return {};
    }
    switch (colour) {
        case LineColour::Deleted:
            return "\x1b[31m";
        case LineColour::Inserted:
            return "\x1b[32m";
        case LineColour::Changed:
            return "\x1b[33m";
        case LineColour::Summary:
            return "\x1b[36m";
        case LineColour::Meta:
            return "\x1b[1m";
    }
    return {};
}

std::optional<std::int32_t> DiffLook::SectorOf(MapSide side, ObjectKind kind,
                                               std::int32_t index) const {
    const fields::MapFields* map = Maps.at(side == MapSide::A ? 0 : 1);
    return map != nullptr ? map->SectorOf(kind, index) : std::nullopt;
}

std::string_view DiffLook::End() const {
    return Colour ? "\x1b[m" : "";
}

}  // namespace tessary::dump
