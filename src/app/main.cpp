// Tessary: a desktop inspector for Blood map files. It takes no command line.
#include <QApplication>

#include "app/main_window.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessary"));
    tessary::MainWindow window;
    window.show();
    return QApplication::exec();
}
