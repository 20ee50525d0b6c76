// Tessary: a desktop inspector for Blood map files. It takes no command line.
#include <QApplication>

#include "app/form1.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessary"));
    tessary::TForm1 form1;
    form1.show();
    return QApplication::exec();
}
