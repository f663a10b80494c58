// The cheapest start of a Qt Widgets window like the program's: the same
// size and the same number and kinds of controls, with no engine, no form
// file, no fonts or texts of its own. Start-up figures are read against it.
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("floor");
    window.move(192, 114);
    window.resize(680, 441);

    for (int i = 0; i < 12; ++i)
        (new QLabel("0", &window))->move(10 + 50 * i, 10);
    for (int i = 0; i < 2; ++i) {
        auto* frame = new QFrame(&window);
        frame->setFrameShape(QFrame::Box);
        frame->setGeometry(20 + 300 * i, 250, 200, 100);
    }
    for (int i = 0; i < 7; ++i)
        (new QPushButton("0", &window))->move(10 + 80 * i, 60);
    for (int i = 0; i < 6; ++i)
        (new QLineEdit(&window))->setGeometry(10 + 60 * i, 120, 49, 31);
    QTimer timer;
    timer.setInterval(15000);

    window.show();
    return app.exec();
}
