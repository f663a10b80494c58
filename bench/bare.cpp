// A bare Qt Widgets program that a screen reader reads as it reads any: a
// label, a line edit and two buttons, one that toggles and changes the
// label beside it, one that opens a message box. The speech benchmark
// (bench/speech) plays the same keys on it as on the program, for a floor
// of what the toolkit and the screen reader take.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("bare");
    auto* layout = new QVBoxLayout(&window);
    auto* label = new QLabel("0", &window);
    auto* edit = new QLineEdit(&window);
    edit->setAccessibleName("Nombre");
    // A toggle, so that a screen reader says what the press changed, as it
    // says the state of a focused control that changes.
    auto* count = new QPushButton("Compter 0", &window);
    count->setCheckable(true);
    auto* message = new QPushButton("Message", &window);
    for (QWidget* w : std::initializer_list<QWidget*>{label, edit, count, message})
        layout->addWidget(w);
    int n = 0;
    QObject::connect(count, &QPushButton::clicked, [&] {
        ++n;
        count->setText(QStringLiteral("Compter %1").arg(n));
        label->setText(QString::number(n));
    });
    QObject::connect(message, &QPushButton::clicked,
                     [&] { QMessageBox::information(&window, "bare", QStringLiteral("Bravo !")); });
    window.resize(400, 200);
    window.show();
    count->setFocus();
    return app.exec();
}
