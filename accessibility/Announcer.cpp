#include "Announcer.h"

#include "SignAccessible.h"
#include "SpokenWords.h"
#include "announce/Say.h"

#include <QShortcut>

namespace accessibility {

namespace {
// What a screen reader says as things appear. No colon: espeak-ng reads it
// out as "deux points".
const char* const line1Words = "Première ligne, écrivez le calcul après la première opération.";
const char* const line2Words = "Seconde ligne, écrivez le résultat.";
const char* const reminderGone = "Le rappel a disparu.";

// The words and their detail as one message, read as two sentences, so that
// a screen reader that interrupts its last words for each new message does
// not cut the detail off, and that one piece of news carries both.
QString message(const QString& words, const QString& detail)
{
    if (detail.isEmpty())
        return words;
    static const QString endings = QStringLiteral(".!?");
    const bool ended = !words.isEmpty() && endings.contains(words.back());
    return words + (ended ? QStringLiteral(" ") : QStringLiteral(". ")) + detail;
}
}  // namespace

Announcer::Announcer(QWidget* parent) : QWidget(parent)
{
    // Never drawn and never focused, whatever the form says.
    setFocusPolicy(Qt::NoFocus);
    hide();
    // The key belongs to the window, as the announcer itself is never shown.
    if (parent) {
        auto* again = new QShortcut(QKeySequence(Qt::Key_F1), parent);
        connect(again, &QShortcut::activated, this, &Announcer::repeat);
    }
}

void Announcer::announce(const QString& words, const QString& detail)
{
    lastWords = words;
    lastDetail = detail;
    say(*this, message(words, detail));
}

void Announcer::repeat()
{
    if (!lastWords.isEmpty())
        announce(lastWords, lastDetail);
}

void Announcer::expressionShown(const exercise::ExpressionTexts& texts, const QString& instruction)
{
    shown = texts;
    if (parentWidget())
        SignAccessible::expressionChanged(parentWidget());
    announce(spokenExpression(texts), instruction);
}

void Announcer::line1Opened()
{
    announce(QString::fromUtf8(line1Words));
}

void Announcer::line2Opened(const QString& first, const QString& sign, const QString& second)
{
    // The first line is recalled after the expression it comes from, as the
    // pupil reads both above the new box.
    announce(QString::fromUtf8(line2Words),
             QStringLiteral("%1 égale %2.").arg(spokenExpression(shown), spokenLine(first, sign, second)));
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
