/*
 * Loads maps by a drop, Ctrl+O and F5, and checks that the right panel alone reacts. DropOnto
 * plays the desktop's part by sending a drag-enter and a drop event, while the key tests first
 * click into a control and then send the key to whatever holds the focus. Results are read back
 * from the status texts, the log, the header lists and the boxes, with wall counts and first bytes
 * chosen so that old and new maps can be told apart.
 */
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <filesystem>
#include <ostream>
#include <tuple>

#include "hex_box_driver.h"
#include "window_fixture.h"

namespace testmap {
namespace {

// Opening maps as on any desktop: a file dropped onto a panel, Ctrl+O and F5 in the panel that
// holds the focus.
class DesktopOpen : public WindowFixture {
  protected:
    QWidget* PanelWidget(int panel) const { return Find<QWidget>("Panel%1", panel); }

    // Drags urls onto a panel (or onto one of its controls) and drops them there, as the
    // desktop delivers a drop (the drop is delivered even when the drag was refused). True when
    // the drag was taken.
    bool DropOnto(int panel, const QList<QUrl>& urls, QWidget* control = nullptr) {
        QWidget* target = control != nullptr ? control : PanelWidget(panel);
        // The events only point to this object and do not own it, so it has to outlive both
        // sendEvent calls.
        QMimeData data;
        data.setUrls(urls);
        // File managers offer the names as text too, which text controls would take.
        QStringList names;
        for (const QUrl& url : urls) {
            names << url.toString();
        }
        data.setText(names.join(QLatin1Char('\n')));
        const QPointF at(20, 20);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        return enter.isAccepted();
    }

    // The status text and the log show paths with the platform's separators, so expected paths are
    // converted the same way.
    static QString Native(const std::string& path) {
        return QDir::toNativeSeparators(QString::fromStdString(path));
    }
};

TEST_F(DesktopOpen, AMapDroppedOntoEitherPanelLoadsAsLoadWithThatFile) {
    for (int panel : {1, 2}) {
        SCOPED_TRACE(panel);
        // 3 - panel swaps 1 and 2. In the first round the other panel is still empty; in the
        // second it holds the map dropped in the first, so both states are checked for being left
        // alone.
        const int other = 3 - panel;
        const QString otherStatus = StatusText(other);
        const QString otherWalls = HeaderList(other)->rowText(7);
        const std::string path = WriteTempFile("dropped-" + std::to_string(panel) + ".map",
                                               WriteMap(MapWith(2, 6 + panel, 1)));
        EXPECT_TRUE(DropOnto(panel, {QUrl::fromLocalFile(QString::fromStdString(path))}));
        EXPECT_EQ(StatusText(panel), Native(path));
        EXPECT_EQ(Log().first(), Native(path));
        EXPECT_EQ(Log().last(), "XORing done.");
        // Row 7 is the wall count: 7 for panel 1 and 8 for panel 2, so a count taken from the
        // wrong panel's file would show.
        EXPECT_EQ(HeaderList(panel)->rowText(7), QString::number(6 + panel));
        EXPECT_TRUE(ReloadButton(panel)->isEnabled());
        EXPECT_TRUE(KindButton(panel, tessary::Wall)->isEnabled());
        EXPECT_EQ(StatusText(other), otherStatus) << "the other panel is left alone";
        EXPECT_EQ(HeaderList(other)->rowText(7), otherWalls);

        // As after LOAD, the open dialog comes up on the file.
        Load(other, "");
        EXPECT_EQ(std::filesystem::path(lastDialogSelection_.toStdString()).filename(),
                  std::filesystem::path(path).filename());
    }
}

TEST_F(DesktopOpen, AMapDroppedOntoAControlOfThePanelLoadsThere) {
    for (int panel : {1, 2}) {
        SCOPED_TRACE(panel);
        const std::string path = WriteTempFile("onto-a-box.map", WriteMap(MapWith(1, 3, 0)));
        // These are the innermost widgets the mouse would hit: a scroll area gets its mouse and
        // drop events through its viewport, and the spin edit's text belongs to its inner line
        // edit.
        for (QWidget* control : {static_cast<QWidget*>(BaseBox(panel)->viewport()),
                                 static_cast<QWidget*>(HeaderList(panel)),
                                 static_cast<QWidget*>(Spin(panel)->findChild<QLineEdit*>())}) {
            SCOPED_TRACE(control->metaObject()->className());
            EXPECT_TRUE(
                DropOnto(panel, {QUrl::fromLocalFile(QString::fromStdString(path))}, control));
            EXPECT_EQ(StatusText(panel), Native(path));
            // No kind has been chosen, so the box is empty and the number is 0 before the drop;
            // anything else would come from the dropped text.
            EXPECT_EQ(BaseBox(panel)->text(), "") << "no text of the drop lands in the box";
            EXPECT_EQ(Spin(panel)->text(), "0") << "nor in the number box";
        }
    }
}

TEST_F(DesktopOpen, ADroppedMapShowsTheChosenKindsRecordFromIt) {
    LoadMap(1, MapWith(0, 9, 0), "before-drop.map");
    ClickKind(1, tessary::Wall);
    TypeIndex(1, "4");
    // The last argument is the first byte of record 0, and each later record starts one higher, so
    // wall 4 starts with 0x70 + 4 = 0x74. In the old map, which starts at 0x10, it is 0x14. Thirty
    // walls make 29 the highest index.
    const std::string path = WriteTempFile("after-drop.map", WriteMap(MapWith(0, 30, 0, 0x70)));
    ASSERT_TRUE(DropOnto(1, {QUrl::fromLocalFile(QString::fromStdString(path))}));
    EXPECT_EQ(BaseBox(1)->text().left(2), "74") << "wall 4 of the dropped map";
    EXPECT_EQ(Spin(1)->maxValue(), 29);
}

TEST_F(DesktopOpen, WhatIsNoSingleFileIsRefusedAndChangesNothing) {
    const std::string map = WriteTempFile("one.map", WriteMap(MapWith(1, 1, 1)));
    const std::string another = WriteTempFile("two.map", WriteMap(MapWith(1, 1, 1)));
    const std::string folder = WriteTempFile("a folder/inside.map", WriteMap(MapWith(1, 1, 1)));
    const auto local = [](const std::string& path) {
        return QUrl::fromLocalFile(QString::fromStdString(path));
    };
    struct Case {
        const char* name;
        QList<QUrl> urls;
    };
    // DropOnto sends the drop even after a refused drag, so each case also checks that the drop
    // itself loads nothing. No map is loaded beforehand, which is why an empty log, an empty
    // status and a disabled reload button are the unchanged state.
    const Case cases[] = {
        {"two files", {local(map), local(another)}},
        {"a folder", {local(std::filesystem::path(folder).parent_path().string())}},
        {"a file that is gone", {local(TempFolder() + "/missing.map")}},
        {"a web address", {QUrl(QStringLiteral("https://example.org/e1m1.map"))}},
        {"nothing", {}},
    };
    for (int panel : {1, 2}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " onto panel " << panel);
            EXPECT_FALSE(DropOnto(panel, c.urls)) << "the pointer shows the drop is refused";
            EXPECT_EQ(Find<tessary::LogBox>(QStringLiteral("Memo1"))->text(), "")
                << "nothing was read";
            EXPECT_EQ(StatusText(panel), "");
            EXPECT_FALSE(ReloadButton(panel)->isEnabled());
        }
    }
}

// Where the focus stands in a panel when a key is pressed.
enum class Place { BaseBox, SpinEdit };

// Names the case in the test's name.
void PrintTo(Place place, std::ostream* out) {
    *out << (place == Place::BaseBox ? "base box" : "spin edit");
}

// Runs each test for both places in both panels, four times in all. GoogleTest builds a new
// fixture for every run, so the constructor's maps are loaded afresh and one run cannot disturb
// the next.
class KeysInAPanel : public DesktopOpen,
                     public testing::WithParamInterface<std::tuple<Place, int>> {
  protected:
    // Both panels hold a map of their own, showing walls.
    KeysInAPanel() {
        for (int p : {1, 2}) {
            paths_.push_back(LoadMap(p, MapWith(1, 5, 0), "keys-" + std::to_string(p) + ".map"));
            ClickKind(p, tessary::Wall);
        }
    }

    // Puts the focus into a panel with a click, as the user would.
    QWidget* ClickIntoPanel(int panel, Place place) {
        if (place == Place::BaseBox) {
            ClickAt(BaseBox(panel), 0);
            return BaseBox(panel);
        }
        // The click lands near the left edge, on the text: a click on an arrow button would hand
        // the focus to the remembered box.
        QTest::mouseClick(Spin(panel), Qt::LeftButton, {}, QPoint(8, Spin(panel)->height() / 2));
        return Spin(panel);
    }

    // The file of panel p is at index p - 1, which holds because the constructor loads panel 1
    // first.
    std::vector<std::string> paths_;
};

TEST_P(KeysInAPanel, CtrlOIsLoadForThePanelWithTheFocus) {
    const auto& [place, panel] = GetParam();
    const int other = 3 - panel;
    QWidget* focused = ClickIntoPanel(panel, place);
    ASSERT_TRUE(focused->hasFocus());
    const std::string path = WriteTempFile("by-ctrl-o.map", WriteMap(MapWith(1, 12, 0, 0x50)));
    // The key press goes in as a callback because it is what opens the dialog that gets answered
    // with path. It is sent to the application's focus widget, as a real keyboard would do.
    AnswerOpenDialog(
        path, [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::ControlModifier); });
    EXPECT_EQ(StatusText(panel), Native(path));
    EXPECT_EQ(HeaderList(panel)->rowText(7), "12");
    EXPECT_EQ(StatusText(other), Native(paths_[static_cast<std::size_t>(other - 1)]));
    EXPECT_EQ(HeaderList(other)->rowText(7), "5");
    EXPECT_TRUE(focused->hasFocus()) << "the focus stays where it was";
}

TEST_P(KeysInAPanel, F5IsReloadForThePanelWithTheFocus) {
    const auto& [place, panel] = GetParam();
    const int other = 3 - panel;
    for (int p : {1, 2}) {
        // Both panels' files are overwritten under the names the constructor used, from 5 walls
        // starting at 0x10 to 9 starting at 0x60. Reloading the wrong panel would therefore show
        // in its count and its first byte.
        WriteTempFile("keys-" + std::to_string(p) + ".map", WriteMap(MapWith(1, 9, 0, 0x60)));
    }
    QWidget* focused = ClickIntoPanel(panel, place);
    ASSERT_TRUE(focused->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    EXPECT_EQ(Log().first(), Native(paths_[static_cast<std::size_t>(panel - 1)]));
    EXPECT_EQ(HeaderList(panel)->rowText(7), "9") << "read again";
    EXPECT_EQ(BaseBox(panel)->text().left(2), "60") << "and drawn from the fresh file";
    EXPECT_EQ(HeaderList(other)->rowText(7), "5") << "the other panel is not read again";
    EXPECT_EQ(BaseBox(other)->text().left(2), "10");
    EXPECT_TRUE(focused->hasFocus());
}

INSTANTIATE_TEST_SUITE_P(
    FocusPlaces, KeysInAPanel,
    testing::Combine(testing::Values(Place::BaseBox, Place::SpinEdit), testing::Values(1, 2)),
    [](const testing::TestParamInfo<KeysInAPanel::ParamType>& param) {
        // GoogleTest takes only letters, digits and underscores in these names, so PrintTo's "base
        // box" with its blank would not do. The result is, for example, BaseBoxOfPanel1.
        return std::string(std::get<0>(param.param) == Place::BaseBox ? "BaseBox" : "SpinEdit") +
               "OfPanel" + std::to_string(std::get<1>(param.param));
    });

TEST_F(DesktopOpen, F5DoesNothingBeforeAFileWasLoaded) {
    for (int panel : {1, 2}) {
        // The focus must be inside the panel, or F5 would do nothing merely for want of a panel to
        // act on.
        LoadButton(panel)->setFocus();
        ASSERT_TRUE(LoadButton(panel)->hasFocus());
        QTest::keyClick(LoadButton(panel), Qt::Key_F5);
        EXPECT_EQ(Find<tessary::LogBox>(QStringLiteral("Memo1"))->text(), "");
        EXPECT_EQ(StatusText(panel), "");
    }
}

}  // namespace
}  // namespace testmap
