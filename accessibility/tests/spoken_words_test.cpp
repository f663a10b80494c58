// The words a screen reader is given for the expression and its signs, and
// the language the program tells it.
#include "SpokenWords.h"
#include "exercise.h"
#include "support.h"

#include <QLocale>


namespace {

struct Words {
    std::uint8_t kind;
    std::uint16_t a, b, c;
    const char* shown;
    const char* heard;
};

TEST(SpokenWords, ReadTheExpressionAsAPupilSaysIt)
{
    const Words table[] = {
        {19, 16, 2, 11, "16 - 2 x 11", "16 moins 2 fois 11"},
        {17, 16, 2, 11, "16 - 2 + 11", "16 moins 2 plus 11"},
        {16, 7, 12, 4, "7 + 12 : 4", "7 plus 12 divisé par 4"},
        {1, 3, 4, 5, "(3 + 4) x 5", "parenthèse ouvrante 3 plus 4 parenthèse fermante fois 5"},
        {4, 12, 4, 2, "(12 - 4) : 2", "parenthèse ouvrante 12 moins 4 parenthèse fermante divisé par 2"},
        {7, 3, 4, 5, "3 x (4 + 5)", "3 fois parenthèse ouvrante 4 plus 5 parenthèse fermante"},
        {12, 3840, 16, 2, "3840 : (16 : 2)", "3840 divisé par parenthèse ouvrante 16 divisé par 2 parenthèse fermante"},
        {27, 84, 12, 2, "84 : 12 x 2", "84 divisé par 12 fois 2"},
    };
    for (const Words& row : table) {
        SCOPED_TRACE(row.shown);
        exercise::state.kind = row.kind;
        exercise::setOperators();
        exercise::state.a = row.a;
        exercise::state.b = row.b;
        exercise::state.c = row.c;
        const exercise::ExpressionTexts texts = exercise::expressionTexts();
        ASSERT_EQ(texts[0] + texts[1] + texts[2] + texts[3] + texts[4], row.shown);
        EXPECT_EQ(accessibility::spokenExpression(texts), QString::fromUtf8(row.heard));
    }
}

// The word heard in an expression and the operation's name, for the sign
// texts and for nothing else.
TEST(SpokenWords, SignsAreTheirWordsAndNothingElseIs)
{
    struct Row {
        QString text, heard, name;
    };
    const Row table[] = {
        {" + ", "plus", "addition"},
        {" - ", "moins", "soustraction"},
        {" x ", "fois", "multiplication"},
        {" : ", "divisé par", "division"},
        {"", "", ""}, {"x", "", ""}, {" X ", "", ""}, {" × ", "", ""},
        {" / ", "", ""}, {"+", "", ""}, {" +", "", ""},
    };
    for (const auto& row : table) {
        EXPECT_EQ(accessibility::spokenSign(row.text), row.heard) << '"' << row.text.toStdString() << '"';
        EXPECT_EQ(accessibility::operationName(row.text), row.name) << '"' << row.text.toStdString() << '"';
    }
}

// An answer line as typed, in words; a sign that is no operation stays as typed.
TEST(SpokenWords, ReadAnAnswerLineAsItIsTyped)
{
    struct Row {
        QString first, sign, second, heard;
    };
    const Row table[] = {
        {"8", "x", "3", "8 fois 3"},
        {"7", ":", "4", "7 divisé par 4"},
        {"12", "+", "1", "12 plus 1"},
        {"12", "-", "1", "12 moins 1"},
        {"12", "?", "1", "12 ? 1"},
        {"12", "", "1", "12 1"},
    };
    for (const auto& row : table)
        EXPECT_EQ(accessibility::spokenLine(row.first, row.sign, row.second), row.heard) << row.heard.toStdString();
}

// The calculator's buttons whose texts are spelt out, and no other text.
TEST(SpokenWords, CalculatorSignsAreWords)
{
    const std::pair<QString, QString> table[] = {
        {"x", "fois"}, {":", "divisé par"}, {"=", "égal"},
        {"Nouveau calcul", ""}, {"", ""}, {" x ", ""}, {"X", ""}, {"==", ""},
    };
    for (const auto& [text, word] : table)
        EXPECT_EQ(accessibility::buttonWord(text), word) << '"' << text.toStdString() << '"';
}

TEST(Language, IsFrenchForAssistiveTechnology)
{
    EXPECT_EQ(QLocale().name(), "fr_FR");
}

}  // namespace
