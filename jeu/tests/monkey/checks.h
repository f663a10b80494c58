// The checks of the run: what each handler must have done as it ends, and
// what the whole window must show after each event, against the model.
#pragma once

#include "model.h"

#include <QString>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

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
         drags = 0, doubleClicks = 0;
};

class Checks {
public:
    Checks(jeu::TForm1& form, Model& model, Reached& reached);

    // The first failure of the run is the one reported.
    void fail(const QString& what);
    const QString& failure() const { return firstFailure; }

    // The boxes, as the recorders in their place see them.
    void messageShown(const QString& text) { messages.push_back(text); }
    void errorShown(const QString& text) { errors.push_back(text); }

    // The clicks the controls report during one event.
    void clickReported(QObject* control);
    void forgetClicks() { clicked.clear(); }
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
    // The boxes shown since the last look: exactly `expected`.
    void expectBoxes(std::vector<QString>& shown, std::size_t& seen, const std::vector<QString>& expected,
                     const char* kind);
    void expectMessages(const std::vector<QString>& expected);
    void expectErrors(const std::vector<QString>& expected);

    jeu::TForm1& form;
    Model& model;
    Reached& reached;
    QString firstFailure;
    std::vector<QObject*> clicked;
    std::vector<QString> messages, errors;
    std::size_t messagesSeen = 0, errorsSeen = 0;
};

}  // namespace monkey
