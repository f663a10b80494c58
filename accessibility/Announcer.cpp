#include "Announcer.h"

#include "SignAccessible.h"
#include "SpokenWords.h"
#include "announce/Say.h"

#include <QShortcut>

#include <utility>

namespace accessibility {

namespace {
// What a screen reader says as things appear. No colon: espeak-ng reads it
// out as "deux points".
const char* const startWords = "Appuyez sur Nouveau calcul pour commencer.";
const char* const line1Words = "Première ligne, écrivez le calcul après la première opération.";
const char* const line2Words = "Seconde ligne, écrivez le résultat.";
// The result box comes after "Valider" in the tab order.
const char* const line2Next = "Puis Maj+Tab pour revenir à Valider.";
// With the focus on the window itself, "Nouveau calcul" is the next tab stop.
const char* const doneWords = "Calcul terminé, Tab pour aller à Nouveau calcul.";
const char* const reminderGone = "Le rappel a disparu.";

// Two texts read one after the other, as sentences.
QString sentences(const QString& first, const QString& second)
{
    if (first.isEmpty() || second.isEmpty())
        return first + second;
    static const QString endings = QStringLiteral(".!?");
    return first + (endings.contains(first.back()) ? QStringLiteral(" ") : QStringLiteral(". ")) + second;
}
}  // namespace

Announcer::Announcer(QWidget* parent)
    : QWidget(parent), stageWords(QString::fromUtf8(startWords))
{
    // Never drawn and never focused, whatever the form says.
    setFocusPolicy(Qt::NoFocus);
    hide();
    // The key belongs to the window, as the announcer itself is never shown.
    if (parent) {
        auto* again = new QShortcut(QKeySequence(Qt::Key_F1), parent);
        connect(again, &QShortcut::activated, this, &Announcer::repeat);
        parent->installEventFilter(this);
    }
}

void Announcer::announce(const QString& words, const QString& detail)
{
    lastWords = words;
    lastDetail = detail;
    speak(words, detail);
}

void Announcer::speak(const QString& words, const QString& detail)
{
    pending.clear();
    // One message: a screen reader that interrupts its last words for each
    // new message does not cut the detail off, and one piece of news carries both.
    say(*this, sentences(words, detail));
}

void Announcer::repeat()
{
    // What was last said of the calculator or the reminder, then where the exercise stands.
    if (!lastWords.isEmpty() && lastWords != stageWords)
        speak(lastWords, sentences(sentences(lastDetail, stageWords), stageDetail));
    else
        speak(stageWords, stageDetail);
}

void Announcer::setStage(const QString& words, const QString& detail)
{
    stageWords = words;
    stageDetail = detail;
}

void Announcer::announceWhenActive(const QString& words)
{
    if (!parentWidget() || parentWidget()->isActiveWindow())
        announce(words);
    else
        pending = words;
}

bool Announcer::eventFilter(QObject* watched, QEvent* event)
{
    // After what Qt tells of the window's activation itself.
    if (watched == parentWidget() && event->type() == QEvent::WindowActivate && !pending.isEmpty())
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (const QString words = std::exchange(pending, {}); !words.isEmpty())
                    announce(words);
            },
            Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

void Announcer::expressionShown(const exercise::ExpressionTexts& texts, const QString& instruction)
{
    shown = texts;
    if (parentWidget())
        SignAccessible::expressionChanged(parentWidget());
    setStage(spokenExpression(texts), instruction);
    announce(stageWords, stageDetail);
}

void Announcer::line1Opened()
{
    // The expression is recalled under the instruction, as the pupil reads it above the new line.
    setStage(QString::fromUtf8(line1Words), spokenExpression(shown) + u'.');
    announce(stageWords, stageDetail);
}

void Announcer::line2Opened(const QString& first, const QString& sign, const QString& second)
{
    // The first line is recalled after the expression it comes from, as the
    // pupil reads both above the new box.
    line1 = spokenLine(first, sign, second);
    setStage(QString::fromUtf8(line2Words), QStringLiteral("%1 égale %2. %3")
                                                .arg(spokenExpression(shown), line1, QString::fromUtf8(line2Next)));
    announce(stageWords, stageDetail);
}

void Announcer::exerciseDone(const QString& result)
{
    setStage(QString::fromUtf8(doneWords),
             QStringLiteral("%1 égale %2 égale %3.").arg(spokenExpression(shown), line1, result));
    announceWhenActive(stageWords);
}

void Announcer::operationChosen(const QString& buttonText)
{
    QString name = operationName(u' ' + buttonText + u' ');
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    announce(QStringLiteral("%1 choisie.").arg(name));
}

void Announcer::numberMissing(bool first)
{
    announce(first ? QStringLiteral("Il manque le premier nombre.") : QStringLiteral("Il manque le second nombre."));
}

void Announcer::resultShown(const QString& result)
{
    announce(QStringLiteral("égal %1").arg(result));
}

void Announcer::reminderShown(const QString& reminder)
{
    announce(reminder);
}

void Announcer::reminderHidden()
{
    announce(QString::fromUtf8(reminderGone));
}

}  // namespace accessibility
