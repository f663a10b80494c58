// The cheapest start of a Qt Widgets window like the program's: the same
// size and the same number and kinds of controls, with no engine and no form
// file. Start-up figures are read against it.
//
//   floor          bare controls, default font
//   floor texts    the program's visible texts in its fonts, set the cheapest
//                  way: the window font first, so that children are made with it
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <cstring>

namespace {
QFont pixelFont(const char* family, int pixels, bool italic = false)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    font.setItalic(italic);
    return font;
}
}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool texts = argc > 1 && std::strcmp(argv[1], "texts") == 0;
    QWidget window;
    window.setWindowTitle("floor");
    window.move(192, 114);
    window.resize(680, 441);
    if (texts)
        window.setFont(pixelFont("Comic Sans MS", 13));
    const QFont numbers = pixelFont("Times New Roman", 21, true);

    const char* labels[] = {"", "", "", "", "", "", "=", "=", "", "Calculette pour les cas difficiles",
                            "Rappels express", ""};
    for (int i = 0; i < 12; ++i) {
        auto* label = new QLabel(texts ? labels[i] : "0", &window);
        label->move(10 + 50 * i, 10);
        if (texts && i == 6)
            label->setFont(pixelFont("Comic Sans MS", 19));
    }
    for (int i = 0; i < 2; ++i) {
        auto* frame = new QFrame(&window);
        frame->setFrameShape(QFrame::Box);
        frame->setGeometry(20 + 300 * i, 250, 200, 100);
    }
    const char* buttons[] = {"Nouveau calcul", "Valider", "x", ":", "=", "Apparition", "Quitter"};
    for (int i = 0; i < 7; ++i)
        (new QPushButton(texts ? buttons[i] : "0", &window))->move(10 + 80 * i, 60);
    for (int i = 0; i < 6; ++i) {
        auto* edit = new QLineEdit(&window);
        edit->setGeometry(10 + 60 * i, 120, 49, 31);
        if (texts)
            edit->setFont(numbers);
    }
    QTimer timer;
    timer.setInterval(15000);

    window.show();
    return app.exec();
}
