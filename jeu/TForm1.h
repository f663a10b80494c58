// The program's one window: the exercise, the calculator and the reminder.
#pragma once

#include "operations.h"

#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>

class QScreen;

namespace Ui {
class TForm1;
}

namespace jeu {

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The window's designed size, frame included.
    static constexpr QSize outerSize{696, 480};

    // The controls, built from TForm1.ui.
    const std::unique_ptr<Ui::TForm1> ui;
    // Hides the reminder; runs only while it is shown.
    QTimer Timer1;

    // One handler per event. Each body runs inside guard().
    void FormCreate();
    void demarrerClick();
    void sg1Click();
    void sg2Click();
    void validClick();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Timer1Timer();

protected:
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setFonts();
    void fitOuterSize();
    void followScreen(QScreen* screen);
    void placeOnScreen(QPoint from);

    bool outerSizeFitted = false;
    QMetaObject::Connection screenWatch;
};

// The one window; the routines below reach the controls through it.
extern TForm1* Form1;

// The number texts of the expression pass through it on their way to the labels.
extern std::string scratch;

// The calculator's operation: addition until "x" or ":" is clicked.
extern exercise::Op calcOp;

// What "=" makes of the texts of in1 and in2 with op: the text for res,
// starting from `shown`, its text now, which a code that is no operation
// keeps; nothing when a box is empty. Throws the error of a text that is not
// an integer (in2's first) or of a division by zero.
std::optional<std::string> calculatorResult(const QString& left, const QString& right, exercise::Op op,
                                            std::string shown);

// Shows or hides the first answer line (the instruction takes the opposite
// visibility); showing it empties its boxes and moves "Valider" beside it.
void showLine1(bool visible);
// Shows or hides the second answer line; showing it moves "Valider" beside it.
void showLine2(bool visible);
// Hides both lines; "Valider" stays where it was.
void hideLines();
// Fills the five expression labels end to end from nb1's left, and shows the instruction.
void showExpression();

}  // namespace jeu
