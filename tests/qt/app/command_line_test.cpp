// The window's command line, "tessary A.map [B.map]": the maps load into panel 1 and 2 as LOAD
// loads a chosen file, a file that cannot be loaded is told as LOAD tells it, and without files
// the window is as it always starts.
#include <QDir>
#include <QMessageBox>

#include <filesystem>
#include <string>
#include <vector>

#include "window_fixture.h"

namespace testmap {
namespace {

class CommandLine : public WindowFixture {
  protected:
    // What the window shows of a panel and the log: the status line, the header list's counts,
    // RELOAD and the log's lines.
    struct Shown {
        QString status;
        QStringList counts;
        bool reload = false;
        QStringList log;

        friend bool operator==(const Shown&, const Shown&) = default;
        friend std::ostream& operator<<(std::ostream& out, const Shown& shown) {
            return out << shown.status.toStdString() << " | "
                       << shown.counts.join(' ').toStdString() << " | reload " << shown.reload
                       << " | " << shown.log.join('/').toStdString();
        }
    };

    Shown What(int panel) const {
        Shown shown{StatusText(panel), {}, ReloadButton(panel)->isEnabled(), Log()};
        for (int row : {6, 7, 8}) {
            shown.counts << HeaderList(panel)->rowText(row);
        }
        return shown;
    }

    // Runs action and returns the texts of the message boxes it brought up, each answered.
    template <typename Action>
    static QStringList MessagesOf(Action action) {
        QStringList messages;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                messages << box->text();
                box->accept();
            }
        });
        answer.start(10);
        action();
        answer.stop();
        return messages;
    }

    static QString Native(const std::string& path) {
        return QDir::toNativeSeparators(QString::fromStdString(path));
    }
};

TEST_F(CommandLine, TwoMapsLoadIntoPanelOneAndTwoAsLoadLoadsThem) {
    const std::string a = WriteTempFile("command-a.map", WriteMap(MapWith(2, 7, 1)));
    const std::string b = WriteTempFile("command-b.map", WriteMap(MapWith(3, 9, 4)));
    form_->openFiles({a, b});

    EXPECT_EQ(What(1).status, Native(a));
    EXPECT_EQ(What(1).counts, (QStringList{"2", "7", "1"}));
    EXPECT_TRUE(What(1).reload);
    EXPECT_EQ(What(2).status, Native(b));
    EXPECT_EQ(What(2).counts, (QStringList{"3", "9", "4"}));
    EXPECT_TRUE(What(2).reload);
    EXPECT_EQ(Log().first(), Native(b)) << "the log shows the last load, panel 2's";
    EXPECT_EQ(Log().last(), "XORing done.");
    for (int panel : {1, 2}) {
        EXPECT_TRUE(KindButton(panel, tessary::Sprite)->isEnabled());
    }

    // The dialog remembers the last file loaded, as after LOAD: the next LOAD starts there.
    Load(1, "");
    EXPECT_EQ(std::filesystem::path(lastDialogSelection_.toStdString()).filename(),
              "command-b.map");
}

TEST_F(CommandLine, OneMapLoadsIntoPanelOneAndLeavesPanelTwoAsItStarts) {
    const Shown panelTwo = What(2);
    const std::string a = WriteTempFile("command-one.map", WriteMap(MapWith(1, 4, 0)));
    form_->openFiles({a});
    EXPECT_EQ(What(1).status, Native(a));
    EXPECT_EQ(What(1).counts, (QStringList{"1", "4", "0"}));
    EXPECT_EQ(What(2).status, panelTwo.status);
    EXPECT_EQ(What(2).counts, panelTwo.counts);
    EXPECT_FALSE(What(2).reload);
}

TEST_F(CommandLine, AMissingFileIsToldAsLoadTellsIt) {
    // The dialog takes only a file that exists: this one is gone once the dialog has closed on
    // it, before LOAD reads it.
    const std::string missing = WriteTempFile("gone.map", WriteMap(MapWith(1, 1, 1)));
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "LOAD shows the open dialog";
        dialog->selectFile(QString::fromStdString(missing));
        QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
        std::filesystem::remove(missing);
    });
    const QStringList loadMessages =
        MessagesOf([&] { QTest::mouseClick(LoadButton(1), Qt::LeftButton); });
    const Shown byLoad = What(1);
    ASSERT_EQ(byLoad.log.value(0), Native(missing)) << "LOAD read the missing file";
    ASSERT_EQ(byLoad.log.value(byLoad.log.size() - 1), "File too small or wrong size");

    // The command line, in a window as it starts.
    form_ = std::make_unique<tessary::MainWindow>();
    form_->show();
    Activate();
    const QStringList commandMessages = MessagesOf([&] { form_->openFiles({missing}); });
    EXPECT_EQ(What(1), byLoad);
    EXPECT_EQ(commandMessages, loadMessages);
}

TEST_F(CommandLine, NoFilesLeaveTheWindowAsItStarts) {
    const Shown before[] = {What(1), What(2)};
    form_->openFiles({});
    EXPECT_EQ(What(1), before[0]);
    EXPECT_EQ(What(2), before[1]);
    EXPECT_EQ(Find<tessary::LogBox>(QStringLiteral("Memo1"))->text(), "") << "nothing was read";
}

}  // namespace
}  // namespace testmap
