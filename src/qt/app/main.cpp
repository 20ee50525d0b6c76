// Tessary: a desktop inspector for Blood map files. "tessary [A.map [B.map]]" loads A into
// panel 1 and B into panel 2, as LOAD would.
#include <QApplication>

#include <iostream>
#include <string>
#include <variant>
#include <vector>

#include "controller/window_command_line.h"
#include "qt/app/main_window.h"

int main(int argc, char** argv) {
    if (const auto answer =
            tessary::WindowCommandLineAnswer(std::vector<std::string>(argv + 1, argv + argc))) {
        std::cout << *answer;
        return 0;
    }
    // QApplication takes its own options (-platform, -style, ...) out of argc and argv; the
    // rest are ours, as their bytes, which are the file names' on Linux.
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessary"));
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const auto files = tessary::WindowStartFiles(arguments);
    if (const auto* error = std::get_if<tessary::WindowCommandLineError>(&files)) {
        std::cerr << error->Message << '\n';
        return 2;
    }
    tessary::MainWindow window;
    window.show();
    window.openFiles(std::get<std::vector<std::string>>(files));
    return QApplication::exec();
}
