#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "scene/scene.h"
#include "scene/scene_style.h"

namespace tessary::scene {

// An SVG document built in memory, so that a large map's picture is written in one piece;
// numbers, colours and points as the document writes them.
class SvgText {
  public:
    explicit SvgText(std::size_t expected) { text_.reserve(expected); }

    SvgText& operator<<(std::string_view text) {
        text_.append(text);
        return *this;
    }
    SvgText& operator<<(char character) {
        text_.push_back(character);
        return *this;
    }
    SvgText& operator<<(std::int64_t number) {
        std::array<char, 24> digits{};
        const auto [end, error] = std::to_chars(digits.begin(), digits.end(), number);
        text_.append(digits.data(), end);
        return *this;
    }
    SvgText& operator<<(std::int32_t number) { return *this << std::int64_t{number}; }
    SvgText& operator<<(Colour colour) {
        constexpr std::string_view kHex = "0123456789ABCDEF";
        text_.push_back('#');
        for (const std::uint8_t part : {colour.red, colour.green, colour.blue}) {
            text_.push_back(kHex[part >> 4]);
            text_.push_back(kHex[part & 0x0F]);
        }
        return *this;
    }
    SvgText& operator<<(Point point) { return *this << point.x << ' ' << point.y; }

    [[nodiscard]] const std::string& Text() const { return text_; }

  private:
    std::string text_;
};

}  // namespace tessary::scene
