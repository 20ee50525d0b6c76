/*
 * Loads map files through the window and checks what a load leaves behind: the log's exact lines,
 * the header list, the kind buttons, the stores, and the progress bars and gauge. Most tests build
 * a recipe, write it to a temporary file and load it into one panel, often looking at the other
 * panel to see that it did not change. A refused file, a damaged one and a good one end
 * differently: the first keeps the store's records, the other two replace them. Several tests load
 * more than once in the same window, so their later checks depend on the state the earlier loads
 * left.
 */
#include <QProgressBar>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "qt/widgets/gauge.h"
#include "window_fixture.h"

namespace testmap {
namespace {

class Loading : public WindowFixture {
  protected:
    // Builds the log line expected for the checksum stored in the file's last four bytes, lowest
    // byte first: 78 56 34 12 at the end gives "CRC = 12345678". The file must have at least four
    // bytes.
    static QString CrcLine(const std::vector<std::uint8_t>& file) {
        char hex[16];
        // The highest byte is made unsigned before its shift: as an int, a byte of 0x80 or more
        // would be moved into the sign bit.
        std::snprintf(hex, sizeof hex, "%08X",
                      static_cast<unsigned>(file[file.size() - 4] | (file[file.size() - 3] << 8) |
                                            (file[file.size() - 2] << 16) |
                                            (static_cast<unsigned>(file[file.size() - 1]) << 24)));
        return QStringLiteral("CRC = ") + QString::fromLatin1(hex);
    }
    // The five lines that open the log of a load, also of one that is then refused. Size and bytes
    // read are separate because they come from separate steps; both are -1 when the file is gone.
    static QStringList ReadingLines(const std::string& path, qint64 size, qint64 read) {
        return {QString::fromStdString(path), QStringLiteral("Allocating %1 bytes...").arg(size),
                QStringLiteral("Allocated."), QStringLiteral("Reading..."),
                QStringLiteral("Reading of %1 bytes done.").arg(read)};
    }
    int GaugeProgress() const {
        return Find<tessary::TGauge>(QStringLiteral("Gauge1_Total"))->progress();
    }
    int Bar(int number) const {
        return Find<QProgressBar>(QStringLiteral("ProgressBar%1").arg(number))->value();
    }
};

TEST_F(Loading, AGoodMapIsLoggedFilledIntoTheHeaderListAndEnablesItsKinds) {
    MapRecipe recipe = MapWith(2, 0, 3);
    recipe.revisions = -5;
    const auto file = WriteMap(recipe);
    const std::string path = WriteTempFile("good-window.map", file);
    Load(2, path);

    QStringList expected =
        ReadingLines(path, static_cast<qint64>(file.size()), static_cast<qint64>(file.size()));
    expected << "XORing..."
             << "4 bytes left." << CrcLine(file) << "CRC OK"
             << "XORing done.";
    EXPECT_EQ(Log(), expected);
    // Row 5 holds the revisions and rows 6 to 8 the counts of sectors, walls and sprites. Rows 0
    // to 4 stay empty here.
    const QStringList values = {"", "", "", "", "", "-5", "2", "0", "3", "60", "24", "56"};
    EXPECT_EQ(HeaderList(2)->property("rowTexts").toStringList(), values);
    for (int row = 0; row < 12; ++row) {
        EXPECT_EQ(HeaderList(2)->rowText(row), values[row]) << row;
        EXPECT_EQ(HeaderList(1)->rowText(row), "") << "panel 1 is untouched";
    }
    EXPECT_EQ(StatusText(2), QString::fromStdString(path));
    EXPECT_TRUE(ReloadButton(2)->isEnabled());
    EXPECT_FALSE(ReloadButton(1)->isEnabled());
    EXPECT_TRUE(KindButton(2, tessary::Sector)->isEnabled());
    EXPECT_FALSE(KindButton(2, tessary::Wall)->isEnabled());
    EXPECT_TRUE(KindButton(2, tessary::Sprite)->isEnabled());
    EXPECT_EQ(Store(2).Table(tessary::Sector).CurrentIndex, 0);
    // A kind with no records has index -1, one with records starts at 0.
    EXPECT_EQ(Store(2).Table(tessary::Wall).CurrentIndex, -1);
    EXPECT_EQ(RememberedBox(2), BaseBox(2));
    EXPECT_EQ(GaugeProgress(), 0);
    EXPECT_EQ(Bar(2) + Bar(3) + Bar(4), 0);
    EXPECT_EQ(BaseBox(2)->text(), "") << "LOAD does not draw the record";
}

TEST_F(Loading, FailuresAreLoggedWordForWord) {
    MapRecipe recipe = MapWith(1, 1, 1);
    recipe.corruptCrc = true;
    const auto bad = WriteMap(recipe);
    const std::string badPath = WriteTempFile("bad-crc.map", bad);
    Load(1, badPath);
    QStringList expected =
        ReadingLines(badPath, static_cast<qint64>(bad.size()), static_cast<qint64>(bad.size()));
    // A wrong checksum changes only the verdict line; the pass still runs to its end.
    expected << "XORing..."
             << "4 bytes left." << CrcLine(bad) << "CRC BAD"
             << "XORing done.";
    EXPECT_EQ(Log(), expected);
    EXPECT_TRUE(KindButton(1, tessary::Wall)->isEnabled()) << "records of a bad file stay usable";

    auto truncated = WriteMap(MapWith(0, 0, 2));
    // The cut leaves 290 - 273 = 17 bytes of the second sprite, which is the number the log
    // reports, and only the first sprite is counted as loaded.
    truncated.resize(290);  // the second sprite, at 273..316, is cut off
    const std::string cutPath = WriteTempFile("cut.map", truncated);
    Load(1, cutPath);
    const QStringList log = Log();
    ASSERT_GE(log.size(), 10);
    EXPECT_EQ(log[5], "XORing...");
    EXPECT_EQ(log[6], "Unexpected end of file");
    EXPECT_EQ(log[7], "17 bytes left.");
    EXPECT_EQ(log.last(), "XORing done.");
    EXPECT_EQ(Store(1).Records(tessary::Sprite).Count, 1);

    const std::string small = WriteTempFile("small.map", std::vector<std::uint8_t>(171, 0));
    Load(1, small);
    expected = ReadingLines(small, 171, 171);
    expected << "File too small or wrong size";
    EXPECT_EQ(Log(), expected);
    // The one sprite is still the one from the cut map loaded before.
    EXPECT_EQ(Store(1).Records(tessary::Sprite).Count, 1) << "a refused file changes nothing";
    // The status text takes the path of the refused file, although the records shown are older.
    EXPECT_EQ(StatusText(1), QString::fromStdString(small));
}

// The reload uses the remembered path. With the file removed, size and bytes read are logged as
// -1, and the three sectors loaded before stay usable.
TEST_F(Loading, AFileGoneBeforeReloadIsRefusedWithMinusOnes) {
    const std::string path = LoadMap(1, MapWith(3, 0, 0), "vanishing.map");
    std::filesystem::remove(path);
    QTest::mouseClick(ReloadButton(1), Qt::LeftButton);
    QStringList expected = ReadingLines(path, -1, -1);
    expected << "File too small or wrong size";
    EXPECT_EQ(Log(), expected);
    EXPECT_EQ(Store(1).Records(tessary::Sector).Count, 3);
    EXPECT_TRUE(KindButton(1, tessary::Sector)->isEnabled());
}

TEST_F(Loading, BarsRiseByRecordPercentages) {
    struct Case {
        int sprites;
        QList<int> positions;
    };
    // Each position is the share of records done, with halves rounded to the even number: of 8
    // sprites, 1 gives 12.5 and so 12, while 3 give 37.5 and so 38. Of 3 sprites, 2 give 66.7 and
    // so 67.
    const Case cases[] = {{8, {12, 25, 38, 50, 62, 75, 88, 100}}, {3, {33, 67, 100}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprites);
        QList<int> seen;
        auto* bar = Find<QProgressBar>(QStringLiteral("ProgressBar4"));
        const auto connection = QObject::connect(bar, &QProgressBar::valueChanged, [&](int value) {
            // Falling back to 0 also raises the signal; leaving it out keeps just the rising
            // positions.
            if (value != 0) {
                seen << value;
            }
        });
        LoadMap(1, MapWith(0, 0, c.sprites), "sprites.map");
        // The slot writes to a list that ends with this pass, so it must be cut off before the
        // next pass connects its own.
        QObject::disconnect(connection);
        EXPECT_EQ(seen, c.positions);
        EXPECT_EQ(bar->value(), 0);
    }
}

// Records what a gauge shows each time it repaints.
class GaugeWatcher : public QObject {
  public:
    // The gauge is watched, not owned, and has to outlive the calls to the filter.
    explicit GaugeWatcher(tessary::TGauge* gauge) : gauge_(gauge) {
        gauge->installEventFilter(this);
    }
    QList<int> shown;

  protected:
    // Runs before the gauge handles the event, and returns false so that the gauge still paints
    // itself.
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            shown << gauge_->percentDone();
        }
        return false;
    }

  private:
    tessary::TGauge* gauge_;
};

TEST_F(Loading, GaugeRisesWithTheBytesConsumedAndFallsBackToZero) {
    auto* gauge = Find<tessary::TGauge>(QStringLiteral("Gauge1_Total"));
    const auto file = WriteMap(MapWith(20, 30, 10));
    const std::string path = WriteTempFile("gauge.map", file);
    GaugeWatcher watcher(gauge);
    Load(1, path);
    // The maximum is one less than the file's size.
    EXPECT_EQ(gauge->maxValue(), static_cast<int>(file.size()) - 1);
    EXPECT_EQ(gauge->progress(), 0);
    ASSERT_GE(watcher.shown.size(), 3);
    // The last value is the fall back to 0, so it is left out of the check for rising order. The
    // size check above also makes sure that the second to last value exists.
    EXPECT_TRUE(std::is_sorted(watcher.shown.begin(), watcher.shown.end() - 1))
        << "rises while loading";
    EXPECT_EQ(watcher.shown[watcher.shown.size() - 2], 100);
    EXPECT_EQ(watcher.shown.last(), 0);
}

TEST_F(Loading, PostLoadPassDropsKindsWithoutRecords) {
    LoadMap(1, MapWith(2, 300, 1), "first.map");
    ClickKind(1, tessary::Wall);
    TypeIndex(1, "250");
    // 250 lies outside the next map's walls 0 to 99. The index then goes to 0, not to the nearest
    // wall, 99.
    ASSERT_EQ(Store(1).Table(tessary::Wall).CurrentIndex, 250);

    // A map with 100 walls: the chosen kind stays, its index falls back to 0, and the spin edit
    // follows.
    LoadMap(1, MapWith(2, 100, 0), "second.map");
    EXPECT_TRUE(KindButton(1, tessary::Wall)->isChecked());
    EXPECT_EQ(Store(1).SelectedKind, tessary::Wall);
    EXPECT_EQ(Store(1).Table(tessary::Wall).CurrentIndex, 0);
    EXPECT_EQ(Spin(1)->text(), "0");
    EXPECT_FALSE(KindButton(1, tessary::Sprite)->isEnabled());
    EXPECT_EQ(Store(1).Table(tessary::Sprite).CurrentIndex, -1);

    // A map without walls: the chosen kind is dropped and the spin edit reset and disabled.
    LoadMap(1, MapWith(2, 0, 0), "third.map");
    EXPECT_FALSE(KindButton(1, tessary::Wall)->isChecked());
    EXPECT_FALSE(KindButton(1, tessary::Wall)->isEnabled());
    EXPECT_EQ(Store(1).SelectedKind, tessary::NoKind);
    EXPECT_EQ(Store(1).Table(tessary::Wall).CurrentIndex, -1);
    EXPECT_FALSE(Spin(1)->isEnabled());
    EXPECT_EQ(Spin(1)->text(), "0") << "-1 clamped into 0..99";

    // All counts 0: every kind button unchecked and disabled.
    LoadMap(1, MapWith(0, 0, 0), "empty.map");
    for (tessary::ObjectKind kind : tessary::kAllKinds) {
        EXPECT_FALSE(KindButton(1, kind)->isEnabled());
        EXPECT_EQ(Store(1).Table(kind).CurrentIndex, -1);
    }
}

TEST_F(Loading, NegativeCountEnablesItsKindWithIndexZero) {
    MapRecipe recipe = MapWith(1, 0, 0);
    // Only a count of 0 disables a kind. A negative one passes as not zero, so the button is
    // enabled and the index is 0, and the header list shows the number as it stands.
    recipe.counts[kWall] = -3;
    LoadMap(2, recipe, "negative.map");
    EXPECT_TRUE(KindButton(2, tessary::Wall)->isEnabled());
    EXPECT_EQ(Store(2).Records(tessary::Wall).Count, -3);
    EXPECT_EQ(Store(2).Table(tessary::Wall).CurrentIndex, 0);
    EXPECT_EQ(HeaderList(2)->rowText(7), "-3");
}

TEST_F(Loading, TheSameFileInBothPanelsGivesIdenticalStores) {
    const std::string path = LoadMap(1, MapWith(3, 5, 7), "both.map");
    Load(2, path);
    EXPECT_EQ(Log().first(), QString::fromStdString(path));
    // The path would be found twice if the second load added to the log instead of starting it
    // anew.
    EXPECT_EQ(Log().count(QString::fromStdString(path)), 1) << "the log holds the latest load only";
    for (tessary::ObjectKind kind : tessary::kAllKinds) {
        const auto& one = Store(1).Records(kind);
        const auto& two = Store(2).Records(kind);
        EXPECT_EQ(one.Count, two.Count);
        // Both parts of the slots are compared, so a difference in the extra bytes would show up
        // even where the base bytes agree.
        for (int i = 0; i < one.Count; ++i) {
            EXPECT_EQ(one.Slots[i].Base, two.Slots[i].Base);
            EXPECT_EQ(one.Slots[i].Extra, two.Slots[i].Extra);
        }
    }
}

TEST_F(Loading, CancellingTheDialogChangesNothing) {
    Load(1, "");
    EXPECT_EQ(Find<tessary::LogBox>(QStringLiteral("Memo1"))->text(), "");
    EXPECT_FALSE(ReloadButton(1)->isEnabled());
    EXPECT_EQ(StatusText(1), "");
}

TEST_F(Loading, RealMapLoadsWithFourBytesLeftAndAGoodCrc) {
    const std::string folder = SampleMapsFolder();
    // The sample maps are optional: without them the test is skipped rather than failed.
    if (folder.empty()) {
        GTEST_SKIP() << "no sample maps beside the project";
    }
    Load(1, folder + "/E1M1ZDF.map");
    const QStringList log = Log();
    EXPECT_TRUE(log.contains("4 bytes left."));
    EXPECT_TRUE(log.contains("CRC OK"));
    // Row 7 is the number of walls.
    EXPECT_EQ(HeaderList(1)->rowText(7), "2052");
}

}  // namespace
}  // namespace testmap
