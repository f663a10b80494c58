// A sign of the expression as assistive technology sees it: a label that
// reports clicks, shown as the button it stands for, named by its operation
// in words while the pupil sees the sign: " x " and " : " are read badly,
// "multiplication" is not. Its description tells between which numbers it
// stands, so that two additions differ. An empty sign
// (before the first exercise) is not presented at all.
#pragma once

#include "PressAccessible.h"

class QLabel;

namespace accessibility {

class SignAccessible : public PressAccessible {
public:
    explicit SignAccessible(QLabel* label);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

    // Tells a listening tool that the sign has come into view (or gone) with
    // its text. Its name follows the text, which the label reports itself.
    void textChanged();

    // Tells a listening tool that the description of the window's signs
    // changed with the expression.
    static void expressionChanged(QWidget* window);

protected:
    void click() override;

private:
    QLabel* label() const;
    // 1 for the left sign, 2 for the right one.
    int side() const;

    bool presented = false;
};

}  // namespace accessibility
