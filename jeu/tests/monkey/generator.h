// The event generator: seeded random clicks of every mouse button, drags,
// typing, pastes, keys, presses and edits through the accessible
// interfaces, menus, resizes of the window and ticks of the reminder, sent
// to the window as the platform or an assistive tool would send them; and,
// in a share of the events, the real boxes, which it closes from a timer
// after sending what can arrive while one is open.
#pragma once

#include "checks.h"
#include "model.h"

#include <QEvent>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <random>

class QLineEdit;
class QMessageBox;
class QWidget;
class QWindow;

namespace jeu {
class TForm1;
}

namespace monkey {

class Generator {
public:
    Generator(jeu::TForm1& form, Model& model, Checks& checks, Reached& reached, std::uint64_t seed);
    ~Generator();

    // One event, then the checks of the whole window.
    void oneEvent();

    // "Quitter" as the program meets it, in its own event loop, which must
    // end then. Returns whether it did.
    bool quitForReal();

    // Input reaches only the active window, as on a desktop: Qt moves the
    // focus off a control it hides only while its window is active.
    void activate();

    // The event being sent, for the report of a failure.
    const QString& event() const { return description; }

private:
    std::uint64_t below(std::uint64_t n) { return rng() % n; }
    bool chance(int percent) { return below(100) < static_cast<std::uint64_t>(percent); }
    void describe(const QString& what) { description = what; }

    // Recorders in place of the boxes, or the real boxes for one event.
    void recordBoxes();
    void realBoxes();
    // While a real box is open: what can arrive then, and the box closed.
    void inRealBox();
    // Now and then the reminder's time runs out while a box is open.
    void tickInBox();
    // What the timer does when its interval runs out.
    void tick();

    QPoint centreOf(const QWidget* w);
    QPoint pointIn(const QWidget* w);
    QPoint emptyPoint();
    // What a click at p reaches, if it is something that reports clicks.
    QObject* clickable(QPoint p);

    void mouse(QEvent::Type type, QPoint p, int advance, Qt::MouseButton button = Qt::LeftButton);
    void clickAt(QPoint p, const char* what);
    void key(Qt::Key code, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {});
    // Types text key by key into whatever has the focus: a tab moves it on,
    // a blank on a button presses it.
    void typeKeys(const QString& text);

    QString digits(int from, int to);
    // A character that shows nothing, turns the direction of what follows,
    // or combines with the one before it.
    QString invisible();
    QString randomText();
    // Mostly the right answer for an open box of the exercise, or a near miss.
    QString answerFor(QLineEdit* box);
    void typeInto(QLineEdit* box);

    QWidget* anyControl();
    QLineEdit* anyBox();
    void pressKey();
    void otherButtonClick();
    void editAccessibly(QLineEdit* box);
    // The signs and the window's buttons, which an assistive tool presses.
    QWidget* anyPressable();
    // Asks control's accessible interface for a press; false where it has none.
    bool pressAccessibly(QWidget* control);
    void pressAccessibly();
    void resizeWindow();

    jeu::TForm1& form;
    Model& model;
    Checks& checks;
    Reached& reached;
    std::mt19937_64 rng;
    QPointer<QWindow> window;
    QSize designedSize;
    QTimer boxWatch;
    int stamp = 0;
    QString description;
};

}  // namespace monkey
