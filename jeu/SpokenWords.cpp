#include "SpokenWords.h"

#include "operations.h"

#include <QStringList>

#include <string>
#include <utility>

namespace jeu {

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
}  // namespace

QString spokenSign(const QString& signText)
{
    static const std::pair<exercise::Op, const char*> words[] = {
        {exercise::Op::add, "plus"},
        {exercise::Op::sub, "moins"},
        {exercise::Op::mul, "fois"},
        {exercise::Op::div, "divisé par"},
    };
    // Compared with the one writing of each sign, so that they cannot drift apart.
    for (const auto& [op, word] : words) {
        std::string text;
        exercise::signText(op, text);
        if (signText == fromUtf8(text))
            return QString::fromUtf8(word);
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

}  // namespace jeu
