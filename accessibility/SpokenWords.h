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

}  // namespace accessibility
