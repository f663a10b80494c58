#include "Announcer.h"

#include "SpokenWords.h"

#include <QAccessible>

namespace accessibility {

namespace {
// What a screen reader says when an answer line opens.
const char* const line1Opened = "Première ligne : écrivez le calcul après la première opération.";
const char* const line2Opened = "Seconde ligne : écrivez le résultat.";
}  // namespace

Announcer::Announcer(QWidget* parent) : QWidget(parent)
{
    // Never drawn and never focused, whatever the form says.
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void Announcer::announce(const QString& words, const QString& detail)
{
    setAccessibleName(words);
    setAccessibleDescription(detail);
    // The announcer itself stays hidden: the events stand for what appeared,
    // and the second leaves assistive tools knowing it hidden, as it is.
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    QAccessibleEvent hidden(this, QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&hidden);
}

void Announcer::expressionShown(const exercise::ExpressionTexts& texts, const QString& instruction)
{
    announce(spokenExpression(texts), instruction);
}

void Announcer::lineOpened(int line)
{
    announce(QString::fromUtf8(line == 1 ? line1Opened : line2Opened));
}

}  // namespace accessibility
