#include "model.h"

#include <QRegularExpression>

namespace monkey {

std::optional<Op> opFromSign(const QString& sign)
{
    if (sign == QStringLiteral(" + ")) return Op::add;
    if (sign == QStringLiteral(" - ")) return Op::sub;
    if (sign == QStringLiteral(" x ")) return Op::mul;
    if (sign == QStringLiteral(" : ")) return Op::div;
    return std::nullopt;
}

QChar typedSign(Op op)
{
    switch (op) {
    case Op::add: return u'+';
    case Op::sub: return u'-';
    case Op::mul: return u'x';
    case Op::div: return u':';
    }
    return {};
}

std::optional<long long> exact(long long x, Op op, long long y)
{
    switch (op) {
    case Op::add: return x + y;
    case Op::sub: return x - y;
    case Op::mul: return x * y;
    case Op::div:
        if (y == 0 || x % y != 0)
            return std::nullopt;
        return x / y;
    }
    return std::nullopt;
}

bool positive(std::optional<long long> v) { return v && *v > 0; }

std::optional<std::int32_t> convert(const QString& text)
{
    static const QRegularExpression form(
        QStringLiteral("^ *(?:([+-]?)([0-9]+)|(?:\\$|x|X|0x|0X)([0-9A-Fa-f]+))\\z"));
    const auto m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    if (m.capturedLength(2) > 0) {
        QString digits = m.captured(2);
        while (digits.size() > 1 && digits.front() == u'0')
            digits.remove(0, 1);
        if (digits.size() > 10)
            return std::nullopt;
        long long v = digits.toLongLong();
        if (m.captured(1) == QStringLiteral("-"))
            v = -v;
        if (v < INT32_MIN || v > INT32_MAX)
            return std::nullopt;
        return static_cast<std::int32_t>(v);
    }
    QString digits = m.captured(3);
    while (digits.size() > 1 && digits.front() == u'0')
        digits.remove(0, 1);
    if (digits.size() > 8)
        return std::nullopt;
    return static_cast<std::int32_t>(digits.toUInt(nullptr, 16));
}

Choice mayStartWith(int side, Parens parens, long long a, Op op1, long long b, Op op2, long long c)
{
    const QString other = QStringLiteral("Non, il faut commencer par l'autre opération.");
    if (parens != Parens::none)
        return {(parens == Parens::left) == (side == 1), other};
    const auto level = [](Op op) { return op == Op::mul || op == Op::div ? 2 : 1; };
    if (level(op1) != level(op2))
        return {(level(op1) > level(op2)) == (side == 1), other};
    if (side == 1)
        return {true, {}};
    const auto leftFirst = [&]() -> std::optional<long long> {
        const auto first = exact(a, op1, b);
        return first ? exact(*first, op2, c) : std::nullopt;
    }();
    const auto inner = exact(b, op2, c);
    const auto rightFirst = inner ? exact(a, op1, *inner) : std::nullopt;
    if (!leftFirst || !rightFirst || *leftFirst != *rightFirst)
        return {false, other};
    if (!positive(inner) || !positive(rightFirst))
        return {false, QStringLiteral("Commencez plutôt par l'addition...")};
    return {true, {}};
}

const char* stageName(Stage s)
{
    switch (s) {
    case Stage::none: return "no exercise";
    case Stage::choosing: return "choosing";
    case Stage::line1: return "first line";
    case Stage::line2: return "second line";
    case Stage::done: return "done";
    }
    return "?";
}

QString Model::line1Answer(int box) const
{
    if (which == 1)
        return box == 0 ? QString::number(*exact(a, op1, b)) : box == 1 ? QString(typedSign(op2)) : QString::number(c);
    return box == 0 ? QString::number(a) : box == 1 ? QString(typedSign(op1)) : QString::number(*exact(b, op2, c));
}

QString Model::line2Answer() const { return QString::number(*exact(a, which == 1 ? op1 : op2, c)); }

}  // namespace monkey
