// Tells a screen reader what has just appeared, without moving the focus.
//
// A screen reader speaks a notification when it is shown (Orca reads its
// role, its name, then its description), while the labels of the window,
// which appear by being shown, are not spoken at all. The announcer is a
// widget that is never drawn: each announcement gives it the words as its
// accessible name and description and reports it as shown, then hidden.
#pragma once

#include "exercise.h"

#include <QString>
#include <QWidget>

namespace accessibility {

class Announcer : public QWidget {
    Q_OBJECT
public:
    explicit Announcer(QWidget* parent);

    // Says words, then detail when there is one, to a listening screen reader.
    void announce(const QString& words, const QString& detail = {});

    // A new expression, shown with its texts, and the instruction under it.
    void expressionShown(const exercise::ExpressionTexts& texts, const QString& instruction);
    // An answer line opened: the first (the line after the first operation)
    // or the second (the result).
    void lineOpened(int line);
};

}  // namespace accessibility
