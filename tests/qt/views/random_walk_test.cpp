/*
 * Drives the window with 2500 random clicks, keystrokes, loads, drags and selections over five
 * small map files, and checks the whole window after each. The test body picks a panel and an
 * action, performs it, and records through NoteLoad or NoteIndexChange whether that panel now
 * shows its current record. ExpectConsistent then compares both panels' stores with their boxes,
 * using those shown_ flags to skip a panel whose boxes need not match yet. A failed check ends the
 * walk, and the step number in its trace tells where.
 */
#include <random>

#include "controller/current_record.h"
#include "hex_box_driver.h"
#include "inspect/hex_text.h"
#include "map/record_view.h"
#include "program_kind.h"
#include "window_fixture.h"

namespace testmap {
namespace {

// Thousands of user actions in both panels, in an order drawn from a fixed seed, checking after
// each that the window is at rest in a consistent state.
class RandomWalk : public WindowFixture {
  protected:
    RandomWalk() {
        MapRecipe negative = MapWith(3, 0, 2);
        // The count is overwritten after the recipe is built, so the file announces -4 walls and
        // the loader has to cope with a negative count.
        negative.counts[kWall] = -4;
        auto truncated = WriteMap(MapWith(5, 40, 9, 0x70));
        // Dropping the last 100 bytes makes a file that ends before the records its counts
        // promise.
        truncated.resize(truncated.size() - 100);
        // The fourth MapWith argument gives some maps other starting bytes, so that bytes left
        // over from an earlier map differ from the right ones.
        maps_ = {
            WriteTempFile("walk-a.map", WriteMap(MapWith(7, 30, 12))),
            WriteTempFile("walk-b.map", WriteMap(MapWith(1, 300, 0, 0x30))),
            WriteTempFile("walk-c.map", WriteMap(negative)),
            WriteTempFile("walk-d.map", truncated),
            WriteTempFile("walk-e.map", WriteMap(MapWith(0, 0, 0))),
        };
    }

    void LoadInto(int panel, const std::string& path) { ReadMap(panel, path); }

    void ExpectConsistent(int step) const {
        SCOPED_TRACE(testing::Message() << "after step " << step);
        // A flag left set would silence later selection handling, so it has to be down again
        // whenever an action has returned.
        ASSERT_FALSE(form_->state().Updating);
        for (int panel : {1, 2}) {
            const tessary::PanelStore& store = Store(panel);
            for (tessary::ObjectKind kind : tessary::kAllKinds) {
                const tessary::KindTable& table = store.Table(kind);
                ASSERT_LE(store.Count(kind), tessary::kSlotCapacity);
                // The index range is checked just for the chosen kind. A count of zero or less has
                // no valid index, so it is passed over.
                if (store.Count(kind) > 0 && store.SelectedKind == kind) {
                    ASSERT_GE(table.CurrentIndex, 0);
                    ASSERT_LT(table.CurrentIndex, store.Count(kind));
                }
            }
            const tessary::RecordSlot* record = tessary::CurrentRecord(store);
            if (record == nullptr || !shown_[panel - 1]) {
                continue;
            }
            const tessary::KindTable& table = store.Table(store.SelectedKind);
            const int baseLength = static_cast<int>(BaseBox(panel)->text().size());
            // A cell is two digits and a blank, and the blank after the last cell may be absent:
            // 44 base bytes give 131 or 132 characters.
            ASSERT_TRUE(baseLength == 3 * table.BaseSize - 1 || baseLength == 3 * table.BaseSize)
                << baseLength;
            // Never an earlier map's bytes, nor an earlier record's.
            ASSERT_EQ(BaseBox(panel)->text().left(3 * table.BaseSize - 1).toStdString(),
                      tessary::PlainHexText(std::span<const std::uint8_t>(record->Base)
                                                .first(static_cast<std::size_t>(table.BaseSize))));
            const int extraLength = static_cast<int>(ExtraBox(panel)->text().size());
            // Another panel's change may leave this Extra box with an earlier record's number text.
            bool isNumber = false;
            // A row of several cells has blanks between its digits, so toInt rejects it and
            // isNumber stays false.
            ExtraBox(panel)->text().toInt(&isNumber);
            ASSERT_TRUE(isNumber || extraLength == 3 * table.ExtraSize - 1 ||
                        extraLength == 3 * table.ExtraSize)
                << extraLength;
        }
    }

    // An index change that changed the spin edit's text redraws a panel with a chosen kind.
    void NoteIndexChange(int panel, const QString& textBefore) {
        if (Spin(panel)->text() != textBefore && Store(panel).SelectedKind != tessary::NoKind) {
            shown_[panel - 1] = true;
        }
    }

    // Every map of the walk passes the size test, so a load shows the chosen kind's record.
    void NoteLoad(int panel) { shown_[panel - 1] = Store(panel).SelectedKind != tessary::NoKind; }

    std::vector<std::string> maps_;
    bool shown_[2] = {false, false};  // whether the panel shows its current record
};

TEST_F(RandomWalk, ThousandsOfUserActionsLeaveAConsistentWindow) {
    // The engine's sequence is fixed by the standard, and pick takes a plain remainder instead of
    // a library distribution, so the draws repeat from run to run. Adding or moving a pick call
    // changes the whole walk after it.
    std::mt19937 random(20261216);
    const auto pick = [&random](int below) {
        return static_cast<int>(random() % static_cast<unsigned>(below));
    };
    for (int step = 0; step < 2500; ++step) {
        const int panel = 1 + pick(2);
        switch (pick(7)) {
            case 0:
                LoadInto(panel,
                         maps_[static_cast<std::size_t>(pick(static_cast<int>(maps_.size())))]);
                NoteLoad(panel);
                break;
            case 1: {
                auto* button = KindButton(panel, ProgramKind(pick(3)));
                if (button->isEnabled()) {
                    QTest::mouseClick(button, Qt::LeftButton);
                    shown_[panel - 1] = true;
                }
                break;
            }
            case 2:
                if (Spin(panel)->isEnabled()) {
                    const QString before = Spin(panel)->text();
                    Spin(panel)->setFocus();
                    QTest::keyClick(Spin(panel), pick(2) == 0 ? Qt::Key_Up : Qt::Key_Down);
                    NoteIndexChange(panel, before);
                }
                break;
            case 3:
                if (Spin(panel)->isEnabled()) {
                    // Typed indexes run from -50 to 349, so they fall below zero and beyond even
                    // the 300 walls of the largest map.
                    TypeIndex(panel, QString::number(pick(400) - 50));
                    NoteIndexChange(panel, QString());
                }
                break;
            case 4: {
                tessary::HexBox* box = pick(2) == 0 ? BaseBox(panel) : ExtraBox(panel);
                // Starts up to 199 can lie past the end of the text, which leaves the clamping to
                // the box.
                box->setSelStart(pick(200));
                box->setSelLength(pick(40));
                break;
            }
            case 5: {
                tessary::HexBox* box = pick(2) == 0 ? BaseBox(panel) : ExtraBox(panel);
                const int length = static_cast<int>(box->text().size());
                // pick divides by its argument, so an empty box must not reach it.
                if (length > 2) {
                    DragSelect(box, pick(length), pick(length));
                }
                break;
            }
            default:
                if (ReloadButton(panel)->isEnabled()) {
                    QTest::mouseClick(ReloadButton(panel), Qt::LeftButton);
                    NoteLoad(panel);
                } else {
                    Load(panel, maps_[0]);
                    NoteLoad(panel);
                }
                break;
        }
        ExpectConsistent(step);
        // An ASSERT inside ExpectConsistent returns from that helper alone, so the loop has to
        // stop by itself.
        if (HasFatalFailure()) {
            return;
        }
    }
}

}  // namespace
}  // namespace testmap
