// KALMENO: an exercise on the priority of operations, in one window.
#include "Application.h"
#include "DisplayChoice.h"
#include "TForm1.h"

#include <cstdio>

int main(int argc, char* argv[])
{
    // Qt aborts where no display can be reached: say so in one line instead.
    const jeu::DisplayChoice display = jeu::chooseDisplay(jeu::currentDisplayEnvironment());
    const std::string problem =
        !display.problem.empty() ? display.problem : jeu::displayAnswers(display) ? std::string() : jeu::refusal(display);
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }
    if (!display.platform.empty())
        qputenv("QT_QPA_PLATFORM", display.platform.c_str());

    // The program takes no arguments: Qt is given the program's name only,
    // so that no option of its own can be passed either.
    static char fallbackName[] = "KALMENO";
    char* qtArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    int qtArgc = 1;

    jeu::Application application(qtArgc, qtArgv);
    jeu::TForm1 form;
    form.show();
    return application.exec();
}
