/*
 * Flattens a map header into seven caption and number pairs; the captions are string literals, so
 * their views stay valid after the header is gone.
 */
#include "dump/header_values.h"

namespace tessary::dump {

std::array<HeaderValue, 7> NamedHeaderValues(const MapHeader& header) {
    return {{
        {"MapRevisions", header.MapRevisions},
        {"NumSectors", header.Count(Sector)},
        {"NumWalls", header.Count(Wall)},
        {"NumSprites", header.Count(Sprite)},
        {"xsector", header.ExtraLength(Sector)},
        {"xwall", header.ExtraLength(Wall)},
        {"xsprite", header.ExtraLength(Sprite)},
    }};
}

}  // namespace tessary::dump
