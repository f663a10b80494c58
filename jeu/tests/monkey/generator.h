// The event generator: seeded random clicks, drags, typing, pastes, keys and
// ticks of the reminder, sent to the window as the platform would send them.
#pragma once

#include "checks.h"
#include "model.h"

#include <QEvent>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <random>

class QLineEdit;
class QWidget;
class QWindow;

namespace jeu {
class TForm1;
}

namespace monkey {

class Generator {
public:
    Generator(jeu::TForm1& form, Model& model, Checks& checks, Reached& reached, std::uint64_t seed);

    // One event, then the checks of the whole window.
    void oneEvent();

    // Called as a box opens: now and then the reminder's time runs out then.
    void tickInBox();

    // Input reaches only the active window, as on a desktop: Qt moves the
    // focus off a control it hides only while its window is active.
    void activate();

    // The event being sent, for the report of a failure.
    const QString& event() const { return description; }

private:
    std::uint64_t below(std::uint64_t n) { return rng() % n; }
    bool chance(int percent) { return below(100) < static_cast<std::uint64_t>(percent); }
    void describe(const QString& what) { description = what; }

    // What the timer does when its interval runs out.
    void tick();

    QPoint centreOf(const QWidget* w);
    QPoint pointIn(const QWidget* w);
    QPoint emptyPoint();
    // What a click at p reaches, if it is something that reports clicks.
    QObject* clickable(QPoint p);

    void mouse(QEvent::Type type, QPoint p, int advance);
    void clickAt(QPoint p, const char* what);
    void key(Qt::Key code, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {});
    // Types text key by key into whatever has the focus: a tab moves it on,
    // a blank on a button presses it.
    void typeKeys(const QString& text);

    QString digits(int from, int to);
    QString randomText();
    // Mostly the right answer for an open box of the exercise, or a near miss.
    QString answerFor(QLineEdit* box);
    void typeInto(QLineEdit* box);

    QWidget* anyControl();
    QLineEdit* anyBox();
    void pressKey();

    jeu::TForm1& form;
    Model& model;
    Checks& checks;
    Reached& reached;
    std::mt19937_64 rng;
    QPointer<QWindow> window;
    int stamp = 0;
    QString description;
};

}  // namespace monkey
