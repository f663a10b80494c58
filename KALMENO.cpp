// KALMENO: an exercise on the priority of operations, in one window.
#include "Application.h"
#include "Display.h"
#include "Scale.h"
#include "TForm1.h"

#include <cstdio>

int main(int argc, char* argv[])
{
    if (const std::string problem = platform::prepareDisplay(); !problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }

    // The program takes no arguments: Qt is given the program's name only,
    // so that no option of its own can be passed either.
    static char fallbackName[] = "KALMENO";
    char* qtArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    int qtArgc = 1;

    platform::Application application(qtArgc, qtArgv);
    // Where the window would not fit the screen at the desktop's scale, the
    // program runs at one where it does, from the start.
    if (const std::optional<int> status = platform::runAtScaleThatFits(jeu::TForm1::outerSize))
        return *status;
    jeu::TForm1 form;
    form.show();
    return application.exec();
}
