#pragma once

namespace tessary {

// A character selection in a hex box: the anchor is where it was started, the caret where it
// ends, so a selection made backwards has its caret before its anchor. A box that keeps no
// direction (a RichEdit) reports its start as the anchor.
struct TextSelection {
    int Anchor = 0;
    int Caret = 0;

    [[nodiscard]] int Start() const { return Anchor < Caret ? Anchor : Caret; }
    [[nodiscard]] int Length() const { return Anchor < Caret ? Caret - Anchor : Anchor - Caret; }

    friend bool operator==(const TextSelection&, const TextSelection&) = default;
};

}  // namespace tessary
