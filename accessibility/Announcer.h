// Tells a screen reader what has just appeared, without moving the focus.
//
// The labels of the window, which appear by being shown, are not spoken by
// a screen reader: the announcer, a widget that is never drawn nor focused,
// has what appeared said on its behalf (announce/Say.h).
//
// F1 says the last announcement again: F1 is where a pupil looks for help,
// and no control of the window answers it, so the key changes nothing on
// screen.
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
    // Says the last announcement again; nothing before the first.
    void repeat();

    // A new expression, shown with its texts, and the instruction under it.
    void expressionShown(const exercise::ExpressionTexts& texts, const QString& instruction);
    // The expression as last shown; empty texts before the first.
    const exercise::ExpressionTexts& expression() const { return shown; }
    // The first answer line opened.
    void line1Opened();
    // The second answer line opened after the first line (its three boxes' texts) was accepted.
    void line2Opened(const QString& first, const QString& sign, const QString& second);
    // The calculator shows a result (again, when it is the same).
    void resultShown(const QString& result);
    // The reminder was asked for (it shows, or shows still), or went.
    void reminderShown(const QString& reminder);
    void reminderHidden();

private:
    exercise::ExpressionTexts shown;
    QString lastWords;
    QString lastDetail;
};

}  // namespace accessibility
