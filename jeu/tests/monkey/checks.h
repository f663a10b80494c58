// The checks of the run: what each handler must have done as it ends, what
// the window must show while a box is open, and what the whole window must
// show after each event, against the model; and that the pupil's texts stay
// as the pupil typed them.
#pragma once

#include "model.h"

#include <QString>

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

class QLineEdit;
class QObject;

namespace jeu {
class TForm1;
}

namespace monkey {

// What the run has reached, so that a run that drove nothing shows.
struct Reached {
    std::map<std::string, long> clicks;  // by control
    long exercises = 0, refusedChoices = 0, acceptedChoices = 0, wrongLines = 0, rightLines = 0, bravos = 0,
         wrongResults = 0, results = 0, calcErrors = 0, divisionsByZero = 0, ticks = 0, ticksInBox = 0, quits = 0,
         drags = 0, doubleClicks = 0, realBoxes = 0, blockedInBox = 0, pressesInBox = 0, accessiblePresses = 0,
         accessibleEdits = 0, menus = 0, otherButtons = 0, resizes = 0;
};

// The six edit boxes, in this order: fn1, fn2, fn3, fn4, in1, in2.
constexpr std::size_t boxCount = 6;
using BoxTexts = std::array<QString, boxCount>;

class Checks {
public:
    Checks(jeu::TForm1& form, Model& model, Reached& reached);

    // The first failure of the run is the one reported.
    void fail(const QString& what);
    const QString& failure() const { return firstFailure; }

    QLineEdit* box(std::size_t i) const;
    BoxTexts boxTexts() const;

    // An event begins: the clicks it reports are counted afresh and the
    // boxes' texts are taken as the pupil left them.
    void beginEvent();
    // The event types, pastes or edits in this box: it may change.
    void typesInto(const QLineEdit* box);
    // After the event: every other box holds what it held before, or
    // nothing where the program emptied it.
    void endEvent();

    // The boxes' texts as a control to be clicked finds them: what its
    // handler must judge, and leave as it is.
    void beforeControlEvent() { atClick = boxTexts(); }

    // A box opens: its text, and whether it is the real one (whose error
    // text sets a quoted text apart). The window must still show what it
    // showed when the handler began.
    void messageShown(const QString& text, bool real);
    void errorShown(const QString& text, bool real);

    // The clicks the controls report during one event.
    void clickReported(QObject* control);
    const std::vector<QObject*>& clicks() const { return clicked; }
    void expectClicks(const std::vector<QObject*>& expected);

    // Set by "Quitter": the program would end here.
    bool closedByQuit = false;

    void afterNewExercise();
    void afterSign(int side);
    void afterValid();
    void afterTimes();
    void afterDivide();
    void afterEquals();
    void afterApparition();
    void afterQuit();
    void afterTick();

    // After each event: the whole window against the model.
    void checkWindow();

private:
    struct Shown {
        QString text;
        bool real;
    };
    // The boxes shown since the last look: exactly these texts, the first
    // for a recorded box, the second for a real one.
    struct Expected {
        QString recorded, real;
    };
    void expectBoxes(std::vector<Shown>& shown, std::size_t& seen, const std::vector<Expected>& expected,
                     const char* kind);
    void expectMessages(const std::vector<QString>& expected);
    void expectErrors(const std::vector<Expected>& expected);
    void boxShown(std::vector<Shown>& list, const QString& text, bool real);

    // A handler has left every box as it found it, but those it empties.
    void expectBoxesKept(std::initializer_list<std::size_t> emptiedNow);
    // The window as the model has it, boxes aside.
    void checkState();

    jeu::TForm1& form;
    Model& model;
    Reached& reached;
    QString firstFailure;
    std::vector<QObject*> clicked;
    std::vector<Shown> messages, errors;
    std::size_t messagesSeen = 0, errorsSeen = 0;
    BoxTexts before, atClick;
    std::array<bool, boxCount> typed{}, emptied{};
};

}  // namespace monkey
