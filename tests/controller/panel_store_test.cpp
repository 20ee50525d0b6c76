/*
 * Checks what SetStartupValues leaves in a new InspectorState and that the stores of its two
 * panels share no memory. One test reads the limits, sizes, counts and remembered selection of
 * both panels against a table. The other writes to panel 2 at the far end of its wall slots and
 * looks at the same place in panel 1.
 */
#include <gtest/gtest.h>

#include <memory>

#include "controller/inspector_state.h"

namespace tessary {
namespace {

TEST(PanelStore, StartupValuesInBothPanels) {
    auto state = std::make_unique<InspectorState>();
    SetStartupValues(*state);
    struct Expected {
        ObjectKind kind;
        std::int32_t maxCount, baseSize, extraSize;
    };
    const Expected table[] = {{Sector, 1024, 40, 60}, {Wall, 8192, 32, 23}, {Sprite, 4096, 44, 56}};
    for (int panel : {1, 2}) {
        const PanelStore& store = state->Store(panel);
        EXPECT_EQ(store.SelectedKind, NoKind);
        for (const Expected& e : table) {
            SCOPED_TRACE(testing::Message() << "panel " << panel << " kind " << KindName(e.kind));
            const KindTable& kind = store.Table(e.kind);
            EXPECT_EQ(kind.MaxCount, e.maxCount);
            EXPECT_EQ(kind.BaseSize, e.baseSize);
            EXPECT_EQ(kind.ExtraSize, e.extraSize);
            EXPECT_EQ(store.Count(e.kind), 0);
            EXPECT_EQ(kind.CurrentIndex, -1);
        }
        EXPECT_FALSE(state->Memory(panel).LastHexBox.has_value());
        EXPECT_EQ(state->Memory(panel).SelStart, 0);
        EXPECT_EQ(state->Memory(panel).SelLength, 0);
    }
    EXPECT_FALSE(state->Updating);
}

TEST(PanelStore, FullCapacityAndPanelsAreSeparate) {
    auto state = std::make_unique<InspectorState>();
    SetStartupValues(*state);
    for (ObjectKind kind : kAllKinds) {
        EXPECT_EQ(state->Store(1).Records(kind).Slots.size(), 8192u);
    }
    // One slot layout serves all kinds: 104 is the largest base, a sprite's 44, plus the largest
    // extra, a sector's 60, with no padding.
    EXPECT_EQ(sizeof(RecordSlot), 104u);
    state->Store(2).SelectedKind = Wall;
    state->Store(2).Loaded.Records(Wall).Slots[8191].Extra[59] = 0xEE;
    EXPECT_EQ(state->Store(1).SelectedKind, NoKind);
    EXPECT_EQ(state->Store(1).Records(Wall).Slots[8191].Extra[59], 0);
}

}  // namespace
}  // namespace tessary
