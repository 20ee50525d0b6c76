#include <QMessageBox>

#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "window_fixture.h"

namespace testmap {
namespace {

// Limits the process's address space to what it uses now plus headroom, for one scope.
class AddressSpaceLimit {
  public:
    explicit AddressSpaceLimit(long headroomBytes) {
        getrlimit(RLIMIT_AS, &saved_);
        long pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        rlimit limited = saved_;
        limited.rlim_cur = static_cast<rlim_t>(pages * sysconf(_SC_PAGESIZE) + headroomBytes);
        setrlimit(RLIMIT_AS, &limited);
    }
    ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &saved_); }

  private:
    rlimit saved_{};
};

class LoadFailure : public WindowFixture {
  protected:
    static constexpr long kHugeSize = 2'000'000'000L;  // just under the largest size a load reads
};

TEST_F(LoadFailure, AFailedAllocationIsShownInAMessageBoxAndTheStoreKeepsItsMap) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than a limit can allow";
#else
    // The panel holds a map; then its file grows far beyond what memory allows, and RELOAD reads
    // it.
    const std::string path = LoadMap(1, MapWith(2, 3, 4), "grows-huge.map");
    std::filesystem::resize_file(path, kHugeSize);  // sparse: takes no disk

    QString message;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            message = box->text();
            box->accept();
        }
    });
    answer.start(10);
    {
        // Room for the window's own needs (the message box among them), not for the file.
        const AddressSpaceLimit limit(1024L * 1024 * 1024);
        QTest::mouseClick(ReloadButton(1), Qt::LeftButton);
    }
    answer.stop();

    EXPECT_FALSE(message.isEmpty()) << "the error is shown to the user";
    EXPECT_EQ(Log().last(), QStringLiteral("Allocating %1 bytes...").arg(kHugeSize));
    EXPECT_EQ(Store(1).Records(tessary::Wall).Count, 3) << "the panel keeps the map it had";
    EXPECT_EQ(StatusText(1), QString::fromStdString(path));
    EXPECT_TRUE(KindButton(1, tessary::Sprite)->isEnabled());
    std::filesystem::remove(path);
#endif
}

}  // namespace
}  // namespace testmap
