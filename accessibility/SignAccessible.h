// A sign of the expression as assistive technology sees it: a label that
// reports clicks, shown as the button it stands for, named by its operation
// in words while the pupil sees the sign: " x " and " : " are read badly,
// "multiplication" is not. An empty sign (before the first exercise) is not
// presented at all.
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

protected:
    void click() override;

private:
    QLabel* label() const;

    bool presented = false;
};

}  // namespace accessibility
