// The index spin edit driven by a real keyboard and mouse: the window on a real X server, with
// the key presses and clicks sent through the server by xdotool, as a user's would arrive.
#include <QProcess>

#include "hex_box_driver.h"
#include "window_fixture.h"

namespace testmap {
namespace {

class RealKeyboard : public WindowFixture {
  protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
            GTEST_SKIP() << "needs a real X server (run through xvfb-run)";
        }
    }

    // Runs xdotool, keeping the window's event loop turning until it has ended.
    static void Xdotool(const QStringList& arguments) {
        QProcess process;
        process.start(QStringLiteral("xdotool"), arguments);
        ASSERT_TRUE(process.waitForStarted()) << "xdotool is not installed";
        while (process.state() != QProcess::NotRunning) {
            QTest::qWait(5);
        }
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    }

    // Clicks the middle of a control with the real pointer.
    static void ClickOn(QWidget* control) {
        const QPoint centre = control->mapToGlobal(control->rect().center());
        Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(centre.x()),
                 QString::number(centre.y()), QStringLiteral("click"), QStringLiteral("1")});
    }

    // Lets the window take in what the server delivered until the spin edit shows text.
    void WaitForSpinText(const QString& text) {
        for (int turn = 0; turn < 200 && Spin(1)->text() != text; ++turn) {
            QTest::qWait(10);
        }
    }
};

TEST_F(RealKeyboard, TypingAndHoldingUpInTheSpinEditStepThroughTheRecords) {
    LoadMap(1, MapWith(0, 300, 0), "keyboard.map");
    ClickKind(1, tessary::Wall);
    DragSelect(BaseBox(1), 0, 2);  // byte 0: record i of the map starts with 0x10 + i

    ClickOn(Spin(1)->findChild<QLineEdit*>());
    Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")});
    Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"),
             QStringLiteral("123")});
    WaitForSpinText(QStringLiteral("123"));
    EXPECT_EQ(Spin(1)->text(), "123");
    EXPECT_EQ(Store(1).Table(tessary::Wall).CurrentIndex, 123);
    EXPECT_TRUE(Spin(1)->hasFocus());
    EXPECT_EQ(BaseBox(1)->selLength(), 2) << "the remembered selection is put back";
    EXPECT_EQ(SelectionList(1)->rowText(2), QString::number((0x10 + 123) & 0xFF));

    Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")});
    Xdotool({QStringLiteral("type"), QStringLiteral("0")});
    WaitForSpinText(QStringLiteral("0"));
    Xdotool({QStringLiteral("key"), QStringLiteral("--repeat"), QStringLiteral("50"),
             QStringLiteral("--delay"), QStringLiteral("15"), QStringLiteral("Up")});
    WaitForSpinText(QStringLiteral("50"));
    EXPECT_EQ(Spin(1)->text(), "50");
    EXPECT_EQ(Store(1).Table(tessary::Wall).CurrentIndex, 50);
    EXPECT_TRUE(Spin(1)->hasFocus());
    EXPECT_EQ(SelectionList(1)->rowText(2), QString::number(0x10 + 50));
}

}  // namespace
}  // namespace testmap
