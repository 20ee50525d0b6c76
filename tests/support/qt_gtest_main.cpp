// Entry point of the GUI test programs: one QApplication for the whole run, then GoogleTest.
// The tests run on the offscreen platform unless the environment names another.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#if defined(__SANITIZE_ADDRESS__)
// Qt and the font libraries keep caches for the life of the process, which the leak checker
// would report at exit; memory errors are still caught.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
#endif

int main(int argc, char** argv) {
    // Without a session's runtime folder Qt makes a shared one under the temporary directory
    // and leaves it there; the tests give it one of their own that goes when they end.
    const QTemporaryDir runtimeFolder;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtimeFolder.isValid()) {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeFolder.path()));
    }
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
