/*
 * Hooks the run to the window and to the process. watchHandlers connects each button's and sign
 * label's click, and the reminder timer's timeout, to the matching check, and reports which
 * control clicked. watchControls installs an application-wide filter that only observes, and tells
 * the checks before an input event, queued call or timer event reaches one of the nine controls.
 * nameTheEventOnCrash and crashAt share two globals with the crash handler: crashAt must be called
 * before each event so that a crash names it, and the seed is stored before the handler is
 * installed.
 */
#include "plumbing.h"

#include "ClickLabel.h"
#include "TForm1.h"
#include "checks.h"
#include "ui_TForm1.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QSet>

#include "crash.h"

#include <csignal>

namespace monkey {

void watchHandlers(jeu::TForm1& form, Checks& checks)
{
    Ui::TForm1& u = *form.ui;
    // Each click first records which control reported it, then runs that handler's check through
    // the member pointer; checks and form are captured by reference.
    const auto watch = [&form, &checks](QAbstractButton* button, void (Checks::*check)()) {
        QObject::connect(button, &QAbstractButton::clicked, &form, [&checks, button, check] {
            checks.clickReported(button);
            (checks.*check)();
        });
    };
    watch(u.demarrer, &Checks::afterNewExercise);
    watch(u.valid, &Checks::afterValid);
    watch(u.Button1, &Checks::afterTimes);
    watch(u.Button2, &Checks::afterDivide);
    watch(u.Button3, &Checks::afterEquals);
    watch(u.Button4, &Checks::afterApparition);
    watch(u.Button5, &Checks::afterQuit);
    // The sign labels have their own clicked signal rather than QAbstractButton's, so they get a
    // separate loop; sg1 is side 1 and sg2 side 2, as afterSign expects.
    for (const int side : {1, 2}) {
        jeu::ClickLabel* sign = side == 1 ? u.sg1 : u.sg2;
        QObject::connect(sign, &jeu::ClickLabel::clicked, &form, [&checks, sign, side] {
            checks.clickReported(sign);
            checks.afterSign(side);
        });
    }
    QObject::connect(&form.Timer1, &QTimer::timeout, &form, [&checks] { checks.afterTick(); });
}

namespace {

class ControlWatcher : public QObject {
public:
    ControlWatcher(jeu::TForm1& form, Checks& checks) : QObject(&form), checks(checks)
    {
        Ui::TForm1& u = *form.ui;
        for (QObject* control : std::initializer_list<QObject*>{u.demarrer, u.sg1, u.sg2, u.valid, u.Button1, u.Button2,
                                                                u.Button3, u.Button4, u.Button5})
            controls.insert(control);
    }

protected:
    // Only watches: it always returns false, so every event still reaches its receiver after
    // beforeControlEvent has run.
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MetaCall:
        case QEvent::Timer:
            // Only the nine controls themselves count; an event aimed at any other object, a child
            // of a control included, is let through unnoticed.
            if (controls.contains(receiver))
                checks.beforeControlEvent();
            break;
        default:
            break;
        }
        return false;
    }

private:
    Checks& checks;
    QSet<QObject*> controls;
};

// Read by the crash handler.
volatile std::sig_atomic_t crashEvent = -1;
std::uint64_t crashSeed = 0;

// Digits fill the buffer from its end, so no reversal is needed; 24 bytes hold the 20 digits of
// the largest 64-bit value. For 305 it stores 5, 0 and 3 at indices 23, 22 and 21, then writes the
// 3 bytes from index 21. The do-while makes zero print as "0".
void writeNumber(unsigned long long n)
{
    char digits[24];
    int i = sizeof digits;
    do digits[--i] = static_cast<char>('0' + n % 10); while ((n /= 10) && i > 0);
    writeToErrors(digits + i, sizeof digits - i);
}

// After the report it restores the default action and raises the same signal again, so the process
// still ends by that signal.
extern "C" void onCrash(int sig)
{
    static const char what[] = "\nmonkey: crashed at seed ";
    writeToErrors(what, sizeof what - 1);
    writeNumber(crashSeed);
    static const char event[] = ", event ";
    writeToErrors(event, sizeof event - 1);
    writeNumber(static_cast<unsigned long long>(crashEvent));
    writeToErrors("\n", 1);
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

}  // namespace

void watchControls(jeu::TForm1& form, Checks& checks)
{
    // The filter is created with the form as parent, which owns it.
    QCoreApplication::instance()->installEventFilter(new ControlWatcher(form, checks));
}

void nameTheEventOnCrash(std::uint64_t seed)
{
    // Stored before any handler is installed, so a crash at any later point prints this seed.
    crashSeed = seed;
    for (const int sig : crashSignals())
        if (unhandled(sig))
            std::signal(sig, onCrash);
}

void crashAt(long event)
{
    // Stored as sig_atomic_t, the only type the handler may read as it interrupts the run.
    crashEvent = static_cast<std::sig_atomic_t>(event);
}

}  // namespace monkey
