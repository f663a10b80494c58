#include "model.h"

#include "arithmetic.h"

namespace monkey {

std::optional<char> signOf(const QString& signText)
{
    for (const char sign : {'+', '-', 'x', ':'})
        if (signText == QLatin1Char(' ') + QChar::fromLatin1(sign) + QLatin1Char(' '))
            return sign;
    return std::nullopt;
}

namespace {
QString number(std::optional<long long> v)
{
    return v ? QString::fromStdString(reference::decimal(*v)) : QString();
}
}  // namespace

QString Model::line1Answer(int box) const
{
    if (which == 1)
        return box == 0 ? number(reference::exact(a, shape.op1, b))
             : box == 1 ? QString(QChar::fromLatin1(shape.op2))
                        : number(c);
    return box == 0 ? number(a)
         : box == 1 ? QString(QChar::fromLatin1(shape.op1))
                    : number(reference::exact(b, shape.op2, c));
}

QString Model::line2Answer() const { return number(reference::exact(a, sign(which), c)); }

}  // namespace monkey
