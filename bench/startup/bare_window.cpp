// The start-up benchmark's baseline: a plain Qt window of Tessary's size and place, with two
// framed panels of three text boxes and a button each, in Qt's own fonts and style.
#include <QApplication>
#include <QFrame>
#include <QPushButton>
#include <QTextEdit>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    for (int panel = 0; panel < 2; ++panel) {
        auto* frame = new QFrame(&window);
        frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
        frame->setGeometry(352 * panel, 88, 352, 407);
        for (int box = 0; box < 3; ++box) {
            auto* text = new QTextEdit(frame);
            text->setGeometry(8, 125 + 80 * box, 336, 70);
        }
        auto* button = new QPushButton(QStringLiteral("LOAD"), frame);
        button->setGeometry(8, 8, 65, 25);
    }
    window.move(70, 35);
    window.resize(704, 495);
    window.show();
    return QApplication::exec();
}
