// Shows one of the program's boxes on its own, for checks under a real
// window manager or compositor:
//   showbox TEXT           the message box
//   showbox TEXT error     the error box
//   showbox TEXT window    the message box over the main window, once shown
//   showbox TEXT repeat N  the message box N times, one after the other
// Named KALMENO.box, so that the box bears the program's title.
#include "Application.h"
#include "MessageBox.h"
#include "TForm1.h"

#include <QTimer>

#include <cstdlib>
#include <cstring>
#include <memory>

int main(int argc, char* argv[])
{
    if (argc < 2)
        return 2;
    const QString text = QString::fromUtf8(argv[1]);
    const char* kind = argc > 2 ? argv[2] : "";
    platform::Application application(argc, argv);
    if (std::strcmp(kind, "error") == 0) {
        platform::showErrorBox(text);
        return 0;
    }
    if (std::strcmp(kind, "repeat") == 0 && argc > 3) {
        for (int i = std::atoi(argv[3]); i > 0; --i)
            platform::showMessage(text);
        return 0;
    }
    std::unique_ptr<jeu::TForm1> form;
    if (std::strcmp(kind, "window") == 0) {
        form = std::make_unique<jeu::TForm1>();
        form->show();
        // Once the window is on screen, as a box comes after a click.
        QTimer::singleShot(1000, [&] {
            platform::showMessage(text);
            application.quit();
        });
        return application.exec();
    }
    platform::showMessage(text);
    return 0;
}
