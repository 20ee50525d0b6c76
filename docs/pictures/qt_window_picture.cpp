// Writes a picture of the Qt window, drawn on Qt's offscreen platform, to a PNG file: both
// panels loaded with the maps given and on the kind given, for the README.
//
//     qt_window_picture OUT.png LEFT.map RIGHT.map KIND INDEX
#include <QApplication>
#include <QTest>

#include <cstdio>
#include <string>

#include "qt/app/main_window.h"
#include "qt/widgets/hex_box.h"
#include "qt/widgets/kind_group.h"
#include "qt/widgets/spin_edit.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 6) {
        std::fputs("usage: qt_window_picture OUT.png LEFT.map RIGHT.map KIND INDEX\n", stderr);
        return 2;
    }
    tessary::MainWindow window;
    window.show();
    for (int panel = 1; panel <= 2; ++panel) {
        window.controller(panel).LoadFile(arguments.at(1 + panel).toStdString());
        const QString number = QString::number(panel);
        window.findChild<tessary::KindButton*>("RadioButton" + number + "_" + arguments.at(4))
            ->click();
        window.findChild<tessary::SpinEdit*>("SpinEdit" + number)
            ->setValue(arguments.at(5).toInt());
        QApplication::processEvents();
    }
    auto* base = window.findChild<tessary::HexBox*>("RichEdit1_Base");
    base->setFocus();
    base->setSelection(3 * 8, 11);
    QTest::qWait(50);
    return window.grab().save(arguments.at(1)) ? 0 : 1;
}
