#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tessary::dump {

// Appends each byte as a blank and two uppercase hexadecimal digits: " 0C 00 FF".
void AppendHexCells(std::string& text, std::span<const std::uint8_t> bytes);

}  // namespace tessary::dump
