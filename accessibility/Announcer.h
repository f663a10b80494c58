// Tells a screen reader what has just appeared, without moving the focus.
//
// The labels of the window, which appear by being shown, are not spoken by
// a screen reader: the announcer, a widget that is never drawn nor focused,
// has what appeared said on its behalf (announce/Say.h).
//
// F1 says where the exercise stands, the expression with what to do now,
// after the last announcement when that was of something else (the
// calculator, the reminder): F1 is where a pupil looks for help, and no
// control of the window answers it, so the key changes nothing on screen.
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
    // Says where the exercise stands (F1), after the last announcement when
    // that was of something else.
    void repeat();

    // A new expression, shown with its texts, and the instruction under it.
    void expressionShown(const exercise::ExpressionTexts& texts, const QString& instruction);
    // The expression as last shown; empty texts before the first.
    const exercise::ExpressionTexts& expression() const { return shown; }
    // The first answer line opened.
    void line1Opened();
    // The second answer line opened after the first line (its three boxes' texts) was accepted.
    void line2Opened(const QString& first, const QString& sign, const QString& second);
    // The right result was told ("Bravo !"); said once the window is active
    // again, after the box, so that a screen reader tells of the window first.
    void exerciseDone(const QString& result);
    // The calculator's operation chosen by its button (its text, "x" or ":").
    void operationChosen(const QString& buttonText);
    // "=" with a box of the calculator empty: the first, or else the second.
    void numberMissing(bool first);
    // The calculator shows a result (again, when it is the same).
    void resultShown(const QString& result);
    // The reminder was asked for (it shows, or shows still), or went.
    void reminderShown(const QString& reminder);
    void reminderHidden();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Says words and detail without making them the last announcement.
    void speak(const QString& words, const QString& detail);
    // Where the exercise stands, as F1 says it.
    void setStage(const QString& words, const QString& detail);
    // Announces now, or once the window is active again.
    void announceWhenActive(const QString& words);

    exercise::ExpressionTexts shown;
    // The first line as it was accepted, in words.
    QString line1;
    QString lastWords;
    QString lastDetail;
    QString stageWords;
    QString stageDetail;
    // Waits for the window to be active.
    QString pending;
};

}  // namespace accessibility
