// The words a pupil hears for what the window shows: a screen reader reads
// "x" and ":" as letters and punctuation, and skips parentheses.
#pragma once

#include "exercise.h"

#include <QString>

namespace accessibility {

// The word a French speech synthesiser reads well for a sign text (" x " is
// "multiplication"); empty for any other text, the empty one included.
QString operationName(const QString& signText);

// "plus", "moins", "fois" or "divisé par" for a sign text (" + ", " - ",
// " x ", " : "); empty for any other text, the empty one included.
QString spokenSign(const QString& signText);

// The expression as it reads aloud, e.g. "parenthèse ouvrante 3 plus 4
// parenthèse fermante fois 5" for the texts "(3", " + ", "4)", " x ", "5".
QString spokenExpression(const exercise::ExpressionTexts& texts);

// Where sign 1 or 2 of the expression stands, by the numbers on either side
// without their parentheses, e.g. "entre 4 et 5" for the second sign of
// "(3", " + ", "4)", " x ", "5".
QString signPlace(const exercise::ExpressionTexts& texts, int side);

// An answer line as it reads aloud, from the texts of its boxes, e.g.
// "8 fois 3" for "8", "x", "3". A sign that is no operation is left as typed.
QString spokenLine(const QString& first, const QString& sign, const QString& second);

// The word of a calculator button whose text a speech synthesiser spells
// out: "fois" for "x", "divisé par" for ":", "égal" for "="; empty for any
// other text.
QString buttonWord(const QString& buttonText);

}  // namespace accessibility
