#include "SpokenWords.h"

#include "operations.h"

#include <QStringList>

#include <optional>
#include <string>
#include <utility>

namespace accessibility {

namespace {
QString fromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A number as shown, with the parentheses that open before it or close after it.
void addNumber(const QString& text, QStringList& words)
{
    QString digits;
    const auto flush = [&] {
        if (!digits.isEmpty())
            words.append(std::exchange(digits, {}));
    };
    for (const QChar ch : text) {
        if (ch == u'(') {
            flush();
            words.append(QStringLiteral("parenthèse ouvrante"));
        } else if (ch == u')') {
            flush();
            words.append(QStringLiteral("parenthèse fermante"));
        } else {
            digits.append(ch);
        }
    }
    flush();
}

// The operation a sign text shows, compared with the one writing of each
// sign so that they cannot drift apart.
std::optional<exercise::Op> signOperation(const QString& signText)
{
    for (const auto op : {exercise::Op::add, exercise::Op::sub, exercise::Op::mul, exercise::Op::div}) {
        std::string text;
        exercise::signText(op, text);
        if (signText == fromUtf8(text))
            return op;
    }
    return std::nullopt;
}
}  // namespace

QString operationName(const QString& signText)
{
    const auto op = signOperation(signText);
    if (!op)
        return {};
    switch (*op) {
    case exercise::Op::add: return QStringLiteral("addition");
    case exercise::Op::sub: return QStringLiteral("soustraction");
    case exercise::Op::mul: return QStringLiteral("multiplication");
    case exercise::Op::div: return QStringLiteral("division");
    }
    return {};
}

QString spokenSign(const QString& signText)
{
    const auto op = signOperation(signText);
    if (!op)
        return {};
    switch (*op) {
    case exercise::Op::add: return QStringLiteral("plus");
    case exercise::Op::sub: return QStringLiteral("moins");
    case exercise::Op::mul: return QStringLiteral("fois");
    case exercise::Op::div: return QStringLiteral("divisé par");
    }
    return {};
}

QString spokenExpression(const exercise::ExpressionTexts& texts)
{
    QStringList words;
    addNumber(fromUtf8(texts[0]), words);
    words.append(spokenSign(fromUtf8(texts[1])));
    addNumber(fromUtf8(texts[2]), words);
    words.append(spokenSign(fromUtf8(texts[3])));
    addNumber(fromUtf8(texts[4]), words);
    words.removeAll(QString());
    return words.join(u' ');
}

QString signPlace(const exercise::ExpressionTexts& texts, int side)
{
    const auto number = [&](std::size_t i) {
        QString text = fromUtf8(texts[i]);
        text.remove(u'(');
        text.remove(u')');
        return text;
    };
    const std::size_t left = side == 1 ? 0 : 2;
    return QStringLiteral("entre %1 et %2").arg(number(left), number(left + 2));
}

QString spokenLine(const QString& first, const QString& sign, const QString& second)
{
    // A sign box holds the sign alone; the expression writes it between spaces.
    const QString word = spokenSign(u' ' + sign + u' ');
    QStringList words{first, word.isEmpty() ? sign : word, second};
    words.removeAll(QString());
    return words.join(u' ');
}

QString buttonWord(const QString& buttonText)
{
    if (buttonText == u"=")
        return QStringLiteral("égal");
    // The calculator's operation buttons show the sign without its spaces.
    return spokenSign(u' ' + buttonText + u' ');
}

}  // namespace accessibility
